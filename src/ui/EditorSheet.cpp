/*
 * Builds the shared frame of the editor dialogs and sizes them against their screen. formColumn()
 * makes the form widget and its inset column; frame() styles the dialog and stacks the toolbar
 * over a scroll area that holds the form, returning both parts. fit() and fixSize() then size the
 * dialog, both capped by heightRoom(). fit() reads the toolbar and scroll area that frame()
 * returned, so it can only run on parts that frame() has filled.
 */
#include "EditorSheet.h"

#include "Colors.h"
#include "SheetToolbar.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {
namespace {
constexpr double kScreenShare = 0.9;
constexpr int kFormInset = 32;
constexpr int kFormSpacing = 24;
} // namespace

QVBoxLayout* EditorSheet::formColumn()
{
    // The form has no parent here: the caller reaches it through column->parentWidget() and hands
    // it to frame(), where the scroll area takes it.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(kFormInset, kFormInset, kFormInset, kFormInset);
    column->setSpacing(kFormSpacing);
    return column;
}

EditorSheet EditorSheet::frame(QDialog* sheet, const QString& title, QWidget* form, ScrollFocus scrollFocus)
{
    sheet->setWindowTitle(title);
    sheet->setAccessibleName(title);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, colors::windowBackground());
    sheet->setPalette(palette);

    EditorSheet parts;
    parts.toolbar = new SheetToolbar(title);
    // The close button rejects the dialog the same way Escape does.
    QObject::connect(parts.toolbar->closeButton(), &QPushButton::clicked, sheet, &QDialog::reject);

    parts.scroll = new QScrollArea;
    parts.scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget stretches the form to the viewport's width, and with the horizontal bar
    // off, a narrower sheet narrows the form instead of scrolling it.
    parts.scroll->setWidgetResizable(true);
    if (scrollFocus == ScrollFocus::none)
        parts.scroll->setFocusPolicy(Qt::NoFocus);
    parts.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.scroll->setWidget(form);
    // The viewport is painted in the sheet's window colour, so the space under a short form
    // matches the rest of the sheet.
    parts.scroll->viewport()->setAutoFillBackground(true);
    parts.scroll->viewport()->setPalette(palette);

    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(parts.toolbar);
    // Stretch 1 gives all spare height to the scroll area; the toolbar keeps its own height.
    layout->addWidget(parts.scroll, 1);
    return parts;
}

int EditorSheet::heightRoom(const QWidget* sheet)
{
    // Before it is shown, a sheet's own screen is only the primary one: the parent tells where it opens.
    const QWidget* placed = sheet->parentWidget() ? sheet->parentWidget() : sheet;
    const QScreen* screen = placed->screen();
    // For example, an available height of 1000 gives 900. Without a screen, QWIDGETSIZE_MAX leaves
    // the height uncapped.
    return screen ? int(screen->availableGeometry().height() * kScreenShare) : QWIDGETSIZE_MAX;
}

void EditorSheet::fixSize(QDialog* sheet, QSize size)
{
    // The width is kept as given; only the height is capped. For example, 700 on a room of 630
    // becomes 630.
    sheet->setFixedSize(size.width(), std::min(size.height(), heightRoom(sheet)));
}

QSize EditorSheet::fit(QDialog* sheet, QSize minimum) const
{
    const int wanted = toolbar->sizeHint().height() + scroll->widget()->sizeHint().height();
    const int room = heightRoom(sheet);
    const QSize lowest(minimum.width(), std::min(minimum.height(), room));
    // For a minimum of 500×400, a toolbar of 60 and a form of 800, wanted is 860. With a room of
    // 900 that gives 860. With a room of 300 both lowest and fitted are 300. If wanted is 200,
    // fitted is 400.
    const QSize fitted(minimum.width(), std::max(lowest.height(), std::min(wanted, room)));
    sheet->setMinimumSize(lowest);
    sheet->resize(fitted);
    return fitted;
}
} // namespace ui
