#pragma once
// What the fuzz targets share: a failed expectation stops the run with a message, so libFuzzer keeps
// the input that caused it.

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace redadoro::fuzz {
[[noreturn]] inline void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void check(bool condition, const char* what, const QString& detail = {})
{
    if (!condition)
        fail(what, detail);
}
} // namespace redadoro::fuzz
