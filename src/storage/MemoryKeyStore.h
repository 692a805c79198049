#pragma once
// A key store held in memory, for tests: it can hold any item bytes and can be told to answer like a
// keyring that fails, or one that accepts a write but does not keep it.

#include "KeyStore.h"

#include <optional>

class MemoryKeyStore : public KeyStore
{
public:
    ReadResult readKey() override;
    WriteResult writeKey(const QString& key) override;

    void setItem(const std::optional<QByteArray>& data) { m_item = data; }
    std::optional<QByteArray> item() const { return m_item; }
    // While set, every read and write fails with this description.
    void setFailure(const std::optional<QString>& error) { m_failure = error; }
    // While set, writes fail with this description; reads still answer.
    void setWriteFailure(const std::optional<QString>& error) { m_writeFailure = error; }
    // While set, writes report success but keep nothing.
    void setForgetsWrites(bool forgets) { m_forgetsWrites = forgets; }
    int readCount() const { return m_readCount; }
    int writeCount() const { return m_writeCount; }

private:
    std::optional<QByteArray> m_item;
    std::optional<QString> m_failure;
    std::optional<QString> m_writeFailure;
    bool m_forgetsWrites = false;
    int m_readCount = 0;
    int m_writeCount = 0;
};
