#include "FieldWheel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

namespace ui {
namespace {
constexpr const char* kFilterName = "redadoroFieldWheel";

bool stepsOnWheel(QObject* object)
{
    return qobject_cast<QComboBox*>(object) || qobject_cast<QAbstractSpinBox*>(object);
}

class FieldWheelFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives these fields the focus by the wheel before it hands them the wheel: they keep the
            // focus by Tab and by a click only.
            if (stepsOnWheel(watched)) {
                auto* field = static_cast<QWidget*>(watched);
                if (field->focusPolicy() == Qt::WheelFocus)
                    field->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        case QEvent::Wheel:
            if (stepsOnWheel(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
                // Ignored, the wheel goes on to the widgets around the field, up to the scroll area.
                event->ignore();
                return true;
            }
            return false;
        default: return false;
        }
    }
};
} // namespace

void keepWheelForFocusedFields()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QString::fromLatin1(kFilterName);
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new FieldWheelFilter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}
} // namespace ui
