#pragma once
// Whole-file copies and writes that never leave a half-written target: the bytes go to a temporary file
// in the target's folder, which is flushed to disk and then renamed over the target. A crash, a kill or
// a full disk in the middle leaves the old target whole.
//
// Where the system allows it the temporary file has no name until its data is on disk, so a kill while
// writing leaves nothing behind; a new file then gets its final name directly, and a file that replaces
// another is named only for the moment of the rename. Every temporary file of
// this application is named "." + the target's name + ".redadoro-tmp-" + six random letters or digits,
// so a later start can tell what a killed run left from anything else.

#include <QString>

#include <optional>

#include <sys/types.h>

namespace fileops {
// Copies source to target, replacing an existing target (a symbolic link at target is replaced by the
// file, never followed). The copy is readable by the owner only. False with a Czech reason when any step
// fails; the target is then untouched and no temporary file is left.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);
// Renames from over to within one folder and flushes the folder, so the rename survives a crash.
bool renameDurably(const QString& from, const QString& to, QString* error = nullptr);
// Gives the file from the name to in one step when no file has that name (a link, then from is
// removed), else renames it over the file as renameDurably does; the folder is flushed either way.
bool placeDurably(const QString& from, const QString& to, QString* error = nullptr);
// The system's text for an errno value.
QString systemErrorText(int code);
// The path a write to path lands on, absolute: symbolic links followed, also one that points nowhere
// yet. After as many links as the system follows (a loop), the link reached last.
QString linkTarget(const QString& path);

// Creates a new empty file with a temporary name of ours for targetName in folder (mode 0600) and
// returns its open descriptor, with its path in path; -1 with a Czech reason in error.
int createTemporaryFile(const QString& folder, const QString& targetName, QString* path,
                        QString* error = nullptr);
// Whether fileName is a temporary name of ours, or the journal, WAL or SHM file SQLite keeps beside a
// copy written under one; of one for targetName only, when that is given.
bool isTemporaryName(const QString& fileName, const QString& targetName = {});
// Removes the files in folder that bear a temporary name of ours (for targetName only, when given).
// Only a folder no running writer of ours uses may be cleaned so.
void removeTemporaryFiles(const QString& folder, const QString& targetName = {});

// The new content of target, written through a temporary file and put in place by commit(). A file
// that is destroyed without a successful commit() leaves target as it was and no file behind.
class ReplacementFile
{
public:
    // mode: the new file's permissions; none keeps those of an existing target, and gives a new one
    // 0666 less the umask.
    explicit ReplacementFile(const QString& target, std::optional<mode_t> mode = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool open(QString* error = nullptr);
    bool write(const char* data, size_t length, QString* error = nullptr);
    // Flushes the data and puts the file in place: an unnamed file that replaces nothing is linked to
    // the target's name directly; otherwise the file, named (when it has no name yet), is renamed over
    // the target. Then flushes the folder.
    bool commit(QString* error = nullptr);

private:
    bool fail(int code, QString* error);
    bool flushFolderOf(QString* error) const;
    void discard();

    QString m_target;
    QString m_folder;
    std::optional<mode_t> m_mode;
    int m_fd = -1;
    QByteArray m_temporaryName;
};
} // namespace fileops
