#pragma once
// The finish line of the start-up benchmark's programs: after the first paint of the watched widget
// has reached the screen, it runs a last report, prints "painted" and quits the event loop.

#include <QObject>

#include <functional>

class FirstPaintReporter : public QObject
{
public:
    // beforePainted, when given, prints its own lines just before "painted".
    explicit FirstPaintReporter(std::function<void()> beforePainted = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The first line of each program, so the benchmark can tell the time spent before main() (the
    // dynamic loader mapping the libraries) from the rest.
    static void printMainReached();
    // "peak-kib N": the most resident memory the process has had so far, in KiB.
    static void printPeakMemory();

private:
    std::function<void()> m_beforePainted;
    bool m_seen = false;
};
