#pragma once
// Kit: a segmented control, a row of segments on a light grey track of which exactly one is chosen
// (the white one): the kind of sync folder, the default tax period. Each segment is an auto-exclusive
// checkable button, so a screen reader reads a group of radio buttons: Tab stops on the chosen
// segment, the arrows move and choose, Enter and Space choose the focused segment, and the
// accessibility action "Toggle" chooses it too. currentIndexChanged tells of every choice by the
// user; setCurrentIndex (the screen showing its state) tells nothing.

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace ui {
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTrackCornerRadius = 9;
    static constexpr int kSegmentCornerRadius = 7;
    static constexpr int kTrackInset = 2;
    static constexpr int kTextSize = 13;
    static constexpr int kSegmentHeight = 26;
    static constexpr int kSegmentPadding = 12;

    // accessibleName names the whole group for screen readers; the segments are named by their text.
    SegmentedControl(const QStringList& segments, const QString& accessibleName, QWidget* parent = nullptr);

    int currentIndex() const;
    // -1 chooses no segment.
    void setCurrentIndex(int index);
    QPushButton* segment(int index) const;
    int count() const;

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_group = nullptr;
    QList<QPushButton*> m_segments;
    bool m_settingIndex = false;
};
} // namespace ui
