/*
 * Answers reads and writes from memory and counts each call. A set failure takes precedence over
 * everything, then a write failure; a forgetful store reports success but leaves the item
 * unchanged.
 */
#include "MemoryKeyStore.h"

KeyStore::ReadResult MemoryKeyStore::readKey()
{
    ++m_readCount;
    if (m_failure)
        return {ReadStatus::Failed, {}, *m_failure};
    if (!m_item)
        return {ReadStatus::NotFound, {}, {}};
    return resultForItemData(*m_item);
}

KeyStore::WriteResult MemoryKeyStore::writeKey(const QString& key)
{
    ++m_writeCount;
    if (m_failure)
        return {false, *m_failure};
    if (m_writeFailure)
        return {false, *m_writeFailure};
    if (!m_forgetsWrites)
        m_item = key.toUtf8();
    return {true, {}};
}
