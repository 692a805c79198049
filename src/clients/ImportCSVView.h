#pragma once
// The sheet in which the user pastes CSV text of clients, or loads it from a file, and starts the
// import. It only collects the text and hands it on; a file that cannot be used is refused with a
// message and the text already in the editor stays.

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

class ImportCSVView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 500;
    static constexpr int kEditorHeight = 300;

    using ImportCallback = std::function<void(const QString& csv)>;

    explicit ImportCSVView(ImportCallback onImport, QWidget* parent = nullptr);

    QString csvContent() const;
    void setCsvContent(const QString& text);
    // "Vybrat soubor": an open panel for CSV files; the chosen file's text replaces the editor's.
    void selectFile();

    QPushButton* importButton() const { return m_import; }
    QPushButton* chooseFileButton() const { return m_chooseFile; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPlainTextEdit* editor() const { return m_editor; }

private:
    void import();

    ImportCallback m_onImport;
    QPlainTextEdit* m_editor = nullptr;
    QPushButton* m_chooseFile = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_import = nullptr;
};
