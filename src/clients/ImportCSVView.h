#pragma once
// The sheet in which the user pastes CSV text of clients, or loads it from a file, and starts the
// import. It collects the text and hands it on; a file that cannot be used is refused with a message
// and the text already in the editor stays. A long file is shown as a preview of its beginning (laying
// out megabytes in the editor would take minutes), which cannot be edited, and the import takes the
// whole file. While an import runs the sheet shows its progress, and "Zrušit" (or Escape) cancels it.

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ImportCSVView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 500;
    static constexpr int kEditorHeight = 300;
    // A file with more lines, or a longer line, is shown as a preview of its beginning.
    static constexpr qsizetype kPreviewLines = 300;
    static constexpr qsizetype kPreviewLineLength = 500;

    // Called with the text to import. The owner answers through showImportState while the import it
    // started runs, and closes the sheet (accept) when it is done. Without an owner "Importovat" only
    // closes the sheet.
    using ImportCallback = std::function<void(const QString& csv)>;

    explicit ImportCSVView(ImportCallback onImport, QWidget* parent = nullptr);

    // The text the import takes: the whole chosen file while the editor shows its preview, else the
    // editor's text.
    QString csvContent() const;
    // Puts the text in the editor, editable, in place of any chosen file.
    void setCsvContent(const QString& text);
    // "Vybrat soubor": an open panel for CSV files. The chosen file's text replaces the editor's: whole
    // and editable when it is short, else as a preview that cannot be edited.
    void selectFile();
    // While an import runs, the text and the buttons other than "Zrušit" are disabled; status is the line
    // shown under the text (the progress, or how an import ended).
    void showImportState(bool importing, const QString& status);
    bool isImporting() const { return m_importing; }
    QLabel* statusLabel() const { return m_status; }

    // Escape and "Zrušit" cancel a running import instead of closing the sheet.
    void reject() override;

    QPushButton* importButton() const { return m_import; }
    QPushButton* chooseFileButton() const { return m_chooseFile; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPlainTextEdit* editor() const { return m_editor; }

signals:
    // "Zrušit" or Escape while an import runs.
    void cancelImportRequested();

private:
    void import();
    void setStatus(const QString& text);
    void updateImportButton();

    ImportCallback m_onImport;
    // The chosen file's whole text while the editor shows only its preview.
    std::optional<QString> m_fileText;
    // What the status line says about the preview, shown again after an import stopped.
    QString m_previewNote;
    bool m_importing = false;
    QPlainTextEdit* m_editor = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_chooseFile = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_import = nullptr;
};
