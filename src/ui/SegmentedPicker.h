#pragma once
// Kit: a segmented choice of a few options side by side ("Měsíčně" | "Čtvrtletně"): one option is
// always chosen, shown as a white segment on a light grey track. The segments are auto-exclusive push
// buttons, so a screen reader reads them as radio buttons; Tab stops on the chosen one, the arrow keys
// move and choose, and Enter or Space chooses the focused one.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace ui {
class SegmentedPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 28;
    static constexpr int kCornerRadius = 7;
    static constexpr qreal kTextSize = 13;

    // name names the picker for screen readers; each segment is named by its text.
    SegmentedPicker(const QString& name, const QStringList& options, QWidget* parent = nullptr);

    int currentIndex() const;
    // Chooses an option without announcing it (the screen sets what its state already holds).
    void setCurrentIndex(int index);
    QList<QPushButton*> segments() const { return m_segments; }

signals:
    // The user chose another option.
    void currentIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* m_group = nullptr;
    QList<QPushButton*> m_segments;
    bool m_settingIndex = false;
};
} // namespace ui
