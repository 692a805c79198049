#pragma once
// Kit: what a screen reader sees of a scroll area (every QScrollArea and any plain QAbstractScrollArea):
// the area as a client, with its viewport, the frame of each scroll bar that shows and the corner widget
// as children, as Qt lays them out. A screen reader counts the children and asks for them one by one;
// when a scroll bar hid in between, the child it asks for is past the last. That answer is no child.
// The kit's accessibility factory hands these out.

class QAccessibleInterface;
class QObject;
class QString;

namespace ui {
// The interface of a scroll area whose class Qt would describe as a bare scroll area (className is the
// class the factory is asked about), or nullptr when object is no such area.
QAccessibleInterface* scrollAreaAccessible(const QString& className, QObject* object);
} // namespace ui
