#include "ScrollAreaAccessibility.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace {
class ScrollAreaAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport(); }

    int childCount() const override { return int(parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // Read afresh at each question: a scroll bar may have hidden since the children were counted.
        const QWidgetList shown = parts();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(parts().indexOf(static_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!area()->isVisible())
            return nullptr;
        const QPoint point(x, y);
        for (QWidget* part : parts()) {
            if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(point))
                return QAccessible::queryAccessibleInterface(part);
        }
        return nullptr;
    }

private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }

    // The viewport, the frame of each scroll bar that shows, and the corner widget when it shows.
    QWidgetList parts() const
    {
        QWidgetList shown;
        QAbstractScrollArea* scrollArea = area();
        if (!scrollArea)
            return shown;
        if (QWidget* viewport = scrollArea->viewport())
            shown.append(viewport);
        for (QScrollBar* bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()}) {
            if (bar && bar->isVisible() && bar->parentWidget())
                shown.append(bar->parentWidget());
        }
        if (QWidget* corner = scrollArea->cornerWidget(); corner && corner->isVisible())
            shown.append(corner);
        return shown;
    }
};
} // namespace

namespace ui {
QAccessibleInterface* scrollAreaAccessible(const QString& className, QObject* object)
{
    // Only where Qt would give its own scroll area's interface: an item view or a text edit is asked
    // about by its own class first and keeps what Qt gives it.
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new ScrollAreaAccessible(area) : nullptr;
}
} // namespace ui
