#pragma once
// Validates a filing against the tax administration's schema with xmllint, as the filing portal would.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace redadoro::test {
enum class FilingSchema
{
    dphdp3,
    dphkh1,
};

inline QString schemaPath(FilingSchema schema)
{
    return QDir(QStringLiteral(REDADORO_EPO_SCHEMA_DIR))
        .filePath(schema == FilingSchema::dphdp3 ? QStringLiteral("dphdp3_epo2.xsd")
                                                 : QStringLiteral("dphkh1_epo2.xsd"));
}

// xmllint's complaints about a file; empty when it validates.
inline QString schemaErrorsOfFile(const QString& path, FilingSchema schema)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--schema"), schemaPath(schema), path});
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: ") + xmllint.errorString();
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(xmllint.readAllStandardError());
}

inline QString schemaErrors(const QString& xml, FilingSchema schema)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("filing.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
        return QStringLiteral("cannot write ") + path;
    file.close();
    return schemaErrorsOfFile(path, schema);
}

// The attributes of the first element of that name, or an empty list when there is none.
inline QXmlStreamAttributes elementAttributes(const QString& xml, const QString& element, int occurrence = 0)
{
    QXmlStreamReader reader(xml);
    int seen = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            if (seen++ == occurrence)
                return reader.attributes();
        }
    }
    return {};
}

inline int elementCount(const QString& xml, const QString& element)
{
    QXmlStreamReader reader(xml);
    int count = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            ++count;
    }
    return count;
}
} // namespace redadoro::test
