/*
 * A fixed-size modal sheet whose behaviour turns on two fields. m_fileText is set while a long
 * chosen file is shown only as a read-only preview. m_importing is set by the owner through
 * showImportState. csvContent takes the whole file when there is one, else the editor's text, and
 * import hands that to the callback. The callback's owner then reports progress and closes the
 * sheet. The status line is hidden whenever it is empty and falls back to m_previewNote when an
 * import's status is empty. reject turns Escape and "Zrušit" into a cancel request while an import
 * runs.
 */
#include "ImportCSVView.h"

#include "ExportImport.h"

#include "Colors.h"
#include "DecimalText.h"
#include "Dialogs.h"
#include "Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 16;
constexpr int kPadding = 20;
constexpr int kTitleSize = 18;
constexpr int kInstructionSize = 14;
constexpr int kStatusSize = 12;

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(objectName);
    result->setAccessibleName(text);
    // No button becomes the dialog's default, so Enter never presses one.
    result->setAutoDefault(false);
    return result;
}
} // namespace

ImportCSVView::ImportCSVView(ImportCallback onImport, QWidget* parent)
    : QDialog(parent), m_onImport(std::move(onImport))
{
    setWindowTitle(QStringLiteral("Import CSV"));
    setAccessibleName(QStringLiteral("Import CSV"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    // The content stands in the middle of the sheet's fixed frame, with the spare height split above
    // and below it.
    column->addStretch(1);

    auto* title = new QLabel(QStringLiteral("Import CSV"), this);
    title->setFont(ui::font(kTitleSize, QFont::DemiBold));
    title->setAccessibleName(title->text());
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* instruction = new QLabel(QStringLiteral("Vložte CSV obsah nebo vyberte soubor:"), this);
    instruction->setFont(ui::font(kInstructionSize));
    instruction->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::secondaryText().name()));
    instruction->setAccessibleName(instruction->text());
    column->addWidget(instruction, 0, Qt::AlignHCenter);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("csvEditor"));
    m_editor->setAccessibleName(QStringLiteral("CSV obsah"));
    m_editor->setFixedHeight(kEditorHeight);
    // Tab moves on to the buttons, as in every other field; the import separates columns with commas.
    m_editor->setTabChangesFocus(true);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: white; }")
                                .arg(ui::grey(0.5, 0.3).name(QColor::HexArgb)));
    instruction->setBuddy(m_editor);
    column->addWidget(m_editor);

    // Hidden while it has nothing to say, so the sheet looks as it always did.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("importStatus"));
    m_status->setFont(ui::font(kStatusSize));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::secondaryText().name()));
    m_status->hide();
    column->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    m_chooseFile = button(QStringLiteral("Vybrat soubor"), QStringLiteral("chooseFileButton"), this);
    m_cancel = button(QStringLiteral("Zrušit"), QStringLiteral("cancelButton"), this);
    m_import = button(QStringLiteral("Importovat"), QStringLiteral("importButton"), this);
    // The prominent button: the accent colour, as the main action of the sheet.
    m_import->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                           "border-radius: 5px; padding: 5px 14px; }"
                                           "QPushButton:disabled { background: %2; }")
                                .arg(ui::colors::blue().name(), ui::colors::blue().lighter(160).name()));
    buttons->addWidget(m_chooseFile);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_import);
    column->addLayout(buttons);
    column->addStretch(1);

    connect(m_chooseFile, &QPushButton::clicked, this, &ImportCSVView::selectFile);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_import, &QPushButton::clicked, this, &ImportCSVView::import);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        updateImportButton();
        // Typed text is a new text: what the line said of an earlier import no longer applies.
        if (!m_importing && !m_fileText)
            setStatus(QString());
    });
    // The editor starts empty, so there is nothing to import yet.
    m_import->setEnabled(false);
}

QString ImportCSVView::csvContent() const
{
    return m_fileText ? *m_fileText : m_editor->toPlainText();
}

void ImportCSVView::setCsvContent(const QString& text)
{
    // Dropping the file and its note makes csvContent return the editor's text again.
    m_fileText.reset();
    m_previewNote.clear();
    m_editor->setReadOnly(false);
    m_editor->setPlainText(text);
    setStatus(QString());
}

void ImportCSVView::showImportState(bool importing, const QString& status)
{
    m_importing = importing;
    // The editor stays read-only while importing and, after an import stops, while a file preview
    // is shown.
    m_editor->setReadOnly(importing || m_fileText.has_value());
    m_chooseFile->setEnabled(!importing);
    updateImportButton();
    // An empty status shows the preview note again, or hides the line when there is no preview.
    setStatus(status.isEmpty() ? m_previewNote : status);
    // The button that still works, so that Space or Enter cancels at once.
    if (importing)
        m_cancel->setFocus(Qt::OtherFocusReason);
}

void ImportCSVView::reject()
{
    if (m_importing) {
        emit cancelImportRequested();
        return;
    }
    QDialog::reject();
}

void ImportCSVView::setStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setAccessibleName(text);
    m_status->setVisible(!text.isEmpty());
}

void ImportCSVView::updateImportButton()
{
    // The check uses the editor's document, so a preview counts as content even though the import
    // takes the whole file.
    m_import->setEnabled(!m_importing && !m_editor->document()->isEmpty());
}

void ImportCSVView::selectFile()
{
    platform::FilePanel panel;
    panel.nameFilters = {QStringLiteral("CSV (*.csv)")};
    // The sheet can be destroyed while the open panel is up; the guard is checked before any
    // member is touched.
    const QPointer<ImportCSVView> alive(this);
    const QString path = platform::dialogs().openPanel(this, panel);
    if (!alive || path.isEmpty())
        return;
    const ExportImport::FileText file = ExportImport::readCSVFile(path);
    if (!file.text) {
        platform::dialogs().showWarning(this, QStringLiteral("Soubor nelze načíst"), file.errorMessage);
        return;
    }
    const ExportImport::Preview preview =
        ExportImport::importPreview(*file.text, kPreviewLines, kPreviewLineLength);
    // A file that needed no cut is loaded whole and editable, like pasted text.
    if (!preview.cut) {
        setCsvContent(*file.text);
        return;
    }
    // Editing the beginning of a file whose rest the editor does not hold could not mean anything, so
    // the preview is read-only; another file or a closed sheet starts afresh.
    m_fileText = *file.text;
    m_editor->setPlainText(preview.text);
    m_editor->setReadOnly(true);
    QString note = QStringLiteral("Soubor je dlouhý, zobrazuje se jen jeho začátek");
    // Line counts are added only when lines were cut, for example 300 shown of 1200. A file cut
    // only for long lines gets just the next note.
    if (preview.shownLines < preview.lines) {
        note += QStringLiteral(" (řádků: ") + ui::czechDecimal(double(preview.shownLines), 0, 0) +
                QStringLiteral(" / ") + ui::czechDecimal(double(preview.lines), 0, 0) + QLatin1Char(')');
    }
    if (preview.linesShortened)
        note += QStringLiteral(", dlouhé řádky jsou zkrácené");
    m_previewNote = note + QStringLiteral(". Importuje se celý soubor, náhled nelze upravovat.");
    setStatus(m_previewNote);
}

void ImportCSVView::import()
{
    const QString text = csvContent();
    // An empty text or a second press during a running import does nothing.
    if (text.isEmpty() || m_importing)
        return;
    // Without a callback the sheet simply closes as accepted.
    if (!m_onImport) {
        accept();
        return;
    }
    m_onImport(text);
}
