// Start-up time: from process start to the dashboard painted with its data, on the generated database
// (20 000 invoices), against a bare QApplication with an empty QMainWindow started the same way.
// Usage: redadoro_bench_startup [RUNS]
// It runs in a scratch HOME with its own D-Bus session and unlocked GNOME Keyring (started here when
// the environment has none of its own), so the real key store and file encryption take part.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kDefaultRuns = 15;
constexpr int kTimeoutMs = 60000;
constexpr double kGoalRatio = 2.0;
constexpr double kMemoryGoalRatio = 2.0;

QProcessEnvironment scratchEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    // A screen of 1400 × 900: the window opens at its usual 1200 × 800, the yardstick's size (the
    // offscreen platform's own screen of 800 × 600 would shrink it to its least size).
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + QStringLiteral(REDADORO_STARTUP_SCREEN));
    return env;
}

// One start: milliseconds from starting the program to its "main" line (the dynamic loader's work
// is before it) and to its "painted" line, and every line it printed. painted is negative on failure.
struct Start
{
    double toMain = -1;
    double painted = -1;
    double peakMiB = -1;
    QList<QByteArray> lines;
};

Start timeOneStart(const QString& program, const QProcessEnvironment& env)
{
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, QStringList());
    QByteArray output;
    Start start;
    while (probe.waitForReadyRead(kTimeoutMs)) {
        output += probe.readAllStandardOutput();
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (start.toMain < 0 && output.contains("main\n"))
            start.toMain = now;
        if (output.contains("painted\n")) {
            start.painted = now;
            break;
        }
    }
    probe.waitForFinished(kTimeoutMs);
    start.lines = output.split('\n');
    for (const QByteArray& line : start.lines) {
        if (line.startsWith("peak-kib "))
            start.peakMiB = line.mid(9).toDouble() / 1024.0;
    }
    if (start.painted < 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     probe.readAllStandardError().constData());
    return start;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Re-runs this program inside a private D-Bus session with an unlocked keyring.
int runInsideKeyringSession(int argc, char** argv)
{
    QStringList args{
        QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
        QStringLiteral("eval \"$(printf '\\n' | gnome-keyring-daemon --unlock --components=secrets "
                       "2>/dev/null)\" >/dev/null; export REDADORO_BENCH_SESSION=1; exec \"$0\" \"$@\""),
        QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QProcess session;
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    session.start(QStringLiteral("dbus-run-session"), args);
    if (!session.waitForStarted() || !session.waitForFinished(-1))
        return 1;
    return session.exitCode();
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("REDADORO_BENCH_SESSION"))
        return runInsideKeyringSession(argc, argv);

    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
    QTemporaryDir scratch;
    const QProcessEnvironment env = scratchEnvironment(scratch.path());
    const QString database = scratch.path() + QStringLiteral("/data/Zeravoze/zeravoze.db");
    QDir().mkpath(scratch.path() + QStringLiteral("/data/Zeravoze"));

    std::printf("Generating the benchmark database...\n");
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(REDADORO_GENERATE_DATA), {database}) != 0) {
        std::fprintf(stderr, "redadoro_generate_data failed\n");
        return 1;
    }
    // The first start encrypts the plain generated file; every later start decrypts and re-encrypts it.
    const QString app = QStringLiteral(REDADORO_STARTUP_PROBE);
    const QString bareApp = QStringLiteral(REDADORO_STARTUP_BARE);
    if (timeOneStart(app, env).painted < 0 || timeOneStart(bareApp, env).painted < 0)
        return 1;

    QList<double> bare;
    QList<double> redadoro;
    QList<double> bareToMain;
    QList<double> redadoroToMain;
    QList<double> barePeak;
    QList<double> redadoroPeak;
    QList<QByteArray> webEngineLines;
    for (int i = 0; i < runs; ++i) {
        const Start bareStart = timeOneStart(bareApp, env);
        const Start appStart = timeOneStart(app, env);
        if (bareStart.painted < 0 || appStart.painted < 0)
            return 1;
        bare << bareStart.painted;
        bareToMain << bareStart.toMain;
        redadoro << appStart.painted;
        redadoroToMain << appStart.toMain;
        barePeak << bareStart.peakMiB;
        redadoroPeak << appStart.peakMiB;
        for (const QByteArray& line : appStart.lines) {
            if (line.startsWith("webengine-") && !webEngineLines.contains(line))
                webEngineLines << line;
        }
    }
    const double bareMedian = median(bare);
    const double appMedian = median(redadoro);
    const double ratio = appMedian / bareMedian;
    std::printf("runs: %d (median of each)\n", runs);
    std::printf("                                       to main()   to painted   peak memory\n");
    std::printf("bare QApplication + empty QMainWindow: %8.1f ms  %8.1f ms  %8.1f MiB\n", median(bareToMain),
                bareMedian, median(barePeak));
    std::printf("Redadoro dashboard with its data:      %8.1f ms  %8.1f ms  %8.1f MiB\n",
                median(redadoroToMain), appMedian, median(redadoroPeak));
    std::printf("time ratio: %.2f (goal: at most %.2f): %s\n", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "goal met" : "GOAL MISSED");
    const double memoryRatio = median(redadoroPeak) / median(barePeak);
    std::printf("memory ratio: %.2f (goal: at most %.2f): %s\n", memoryRatio, kMemoryGoalRatio,
                memoryRatio <= kMemoryGoalRatio ? "goal met" : "GOAL MISSED");
    // "to main()" is the dynamic loader mapping the libraries the executable links, Qt WebEngine among
    // them when it is linked; the engine itself must not start before a PDF is made.
    for (const QByteArray& line : webEngineLines)
        std::printf("at first paint: %s\n", line.constData());
    return 0;
}
