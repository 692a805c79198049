#pragma once
// Kit: the pop-up picker (a QComboBox) every screen uses. It looks and behaves as Qt's own; only a
// chosen text too long for the field is cut with "…" rather than in the middle of a letter. Its
// accessible name and its list keep the whole text. The wheel changes its choice only while the user
// is in it (FieldWheel.h).

#include <QComboBox>

namespace ui {
class Picker : public QComboBox
{
    Q_OBJECT

public:
    explicit Picker(QWidget* parent = nullptr);

    // The text the field showed at its last paint, cut as it was drawn.
    QString shownText() const { return m_shownText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_shownText;
};
} // namespace ui
