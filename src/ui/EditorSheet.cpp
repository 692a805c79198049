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
    QObject::connect(parts.toolbar->closeButton(), &QPushButton::clicked, sheet, &QDialog::reject);

    parts.scroll = new QScrollArea;
    parts.scroll->setFrameShape(QFrame::NoFrame);
    parts.scroll->setWidgetResizable(true);
    if (scrollFocus == ScrollFocus::none)
        parts.scroll->setFocusPolicy(Qt::NoFocus);
    parts.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.scroll->setWidget(form);
    parts.scroll->viewport()->setAutoFillBackground(true);
    parts.scroll->viewport()->setPalette(palette);

    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(parts.toolbar);
    layout->addWidget(parts.scroll, 1);
    return parts;
}

QSize EditorSheet::fittedSize(const QDialog* sheet, QSize minimum) const
{
    const int wanted = toolbar->sizeHint().height() + scroll->widget()->sizeHint().height();
    const int room =
        sheet->screen() ? int(sheet->screen()->availableGeometry().height() * kScreenShare) : wanted;
    return QSize(minimum.width(), std::max(minimum.height(), std::min(wanted, room)));
}
} // namespace ui
