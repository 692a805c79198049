#pragma once
// For a test that must see what a real alert or confirmation shows: while it lives, the real widget
// dialogs are in use, and every message box that comes up is recorded (its texts as the labels hold
// them, their formats and the box's size) and answered with its default button, which is "OK" for an
// alert and "Zrušit" for a confirmation.

#include "Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace redadoro::test {
struct ShownMessageBox
{
    QString title;
    QString message;
    Qt::TextFormat titleFormat = Qt::AutoText;
    Qt::TextFormat messageFormat = Qt::AutoText;
    QSize size;
};

class RealMessageBoxes
{
public:
    RealMessageBoxes() : m_previous(platform::Dialogs::install(nullptr))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShownBoxes(); });
        m_timer.start();
    }
    ~RealMessageBoxes() { platform::Dialogs::install(m_previous); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    const QList<ShownMessageBox>& shown() const { return m_shown; }

private:
    void answerShownBoxes()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // A pointer of an earlier box is null once it is gone, so a new box at its address counts.
            if (!box || !box->isVisible() ||
                std::any_of(m_answered.cbegin(), m_answered.cend(),
                            [box](const QPointer<QMessageBox>& answered) { return answered == box; }))
                continue;
            m_answered.append(box);
            ShownMessageBox shown;
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                shown.title = label->text();
                shown.titleFormat = label->textFormat();
            }
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
                shown.message = label->text();
                shown.messageFormat = label->textFormat();
            }
            shown.size = box->size();
            m_shown.append(shown);
            const QPointer<QMessageBox> alive(box);
            QTimer::singleShot(0, box, [alive] {
                if (alive && alive->defaultButton())
                    alive->defaultButton()->click();
                else if (alive)
                    alive->reject();
            });
        }
    }

    platform::Dialogs* m_previous = nullptr;
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_answered;
    QList<ShownMessageBox> m_shown;
};
} // namespace redadoro::test
