/*
 * Shows invoices as InvoiceRow widgets on one card, with separators between them, or shows an
 * empty-state widget when there are none. Each setFaktury call replaces the whole content: the old
 * widget is taken out of the layout and given to platform::disposeLater, and a new one is built.
 * rows() and emptyState() describe only the current content.
 */
#include "RecentInvoicesList.h"

#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "Icons.h"
#include "InvoiceRow.h"
#include "TextLabel.h"
#include "WidgetDisposal.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kEmptyInset = 60;
constexpr int kEmptySpacing = 16;
constexpr int kEmptySymbolSize = 40;
constexpr qreal kEmptyTextSize = 17;
constexpr int kSeparatorInset = 24;

// The standard thin divider, from the leading inset to the trailing edge.
class Separator : public QWidget
{
public:
    explicit Separator(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("separator"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A 1-pixel line from the left inset to the right edge, in grey at 10% opacity.
        painter.fillRect(QRect(kSeparatorInset, 0, width() - kSeparatorInset, 1), ui::grey(0, 0.1));
    }
};

QWidget* makeEmptyState(QWidget* parent)
{
    auto* empty = new QWidget(parent);
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(kEmptyInset, kEmptyInset, kEmptyInset, kEmptyInset);
    column->setSpacing(kEmptySpacing);
    auto* symbol = new QLabel(empty);
    symbol->setPixmap(platform::Icons::pixmap(QStringLiteral("doc.text"), kEmptySymbolSize,
                                              ui::colors::placeholderSymbol(), empty->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setAccessibleName(QStringLiteral("Dokument"));
    QLabel* text = ui::textLabel(QStringLiteral("Žádné faktury"), ui::font(kEmptyTextSize, QFont::Medium),
                                 ui::colors::secondaryText(), empty);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    column->addWidget(text);
    return empty;
}
} // namespace

RecentInvoicesList::RecentInvoicesList(const QList<Faktura>& faktury, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setAccessibleName(QStringLiteral("Poslední faktury"));
    // The constructor goes through setFaktury, so an empty list shows the empty state from the
    // start.
    setFaktury(faktury);
}

void RecentInvoicesList::setFaktury(const QList<Faktura>& faktury)
{
    // The rows may be on the accessibility bus, and this may run inside a call the bus made.
    if (m_content) {
        layout()->removeWidget(m_content);
        platform::disposeLater(m_content);
    }
    // These are reset even when there was no content, so none of them can point to a widget that
    // has been disposed of.
    m_content = nullptr;
    m_emptyState = nullptr;
    m_rows.clear();

    if (faktury.isEmpty()) {
        m_emptyState = makeEmptyState(this);
        m_content = m_emptyState;
    } else {
        auto* card = new ui::Card(this);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < faktury.size(); ++i) {
            auto* row = new InvoiceRow(faktury[i], card);
            // The first row rounds its top and the last row its bottom. For three invoices the
            // rows get (true, false), (false, false) and (false, true), and a single invoice gets
            // (true, true).
            row->setRoundedEdges(i == 0, i == faktury.size() - 1);
            column->addWidget(row);
            m_rows.append(row);
            // Separators go only between rows, so n rows get n − 1 separators.
            if (i + 1 < faktury.size())
                column->addWidget(new Separator(card));
        }
        m_content = card;
    }
    layout()->addWidget(m_content);
    // A new child of a widget that is already visible has to be shown explicitly; otherwise it
    // appears together with the list.
    if (isVisible())
        m_content->show();
}
