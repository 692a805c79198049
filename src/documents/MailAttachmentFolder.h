#pragma once
// The private folder that holds the PDF handed to the e-mail program: readable by this user only
// (0700), created on first use under the system's temporary folder and removed when the application
// quits, so invoices do not pile up in a folder every user of the machine can list. Its name carries
// the process id, so a start removes the folders of processes that were killed.

#include <QByteArray>
#include <QString>

class MailAttachmentFolder
{
public:
    // The folder's path, created when needed; empty when it cannot be created.
    static QString path();

    // Writes bytes as fileName into the folder, atomically and readable by this user only (0600),
    // replacing an earlier file of that name. The name must be one the mail program takes as it is
    // (InvoiceFileName::isMailSafe) and leave room for the temporary name. The file's path, or an empty
    // text with errorDescription set.
    static QString write(const QString& fileName, const QByteArray& bytes, QString* errorDescription);

    // Removes the folder and everything in it; the next path() creates a new one.
    static void remove();

    // Removes this user's attachment folders whose process is gone, with the files in them.
    static void removeLeftovers();
};
