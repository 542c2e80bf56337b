#include "book/turnpaint_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace sorvek {

TurnPaint::TurnPaint(QWidget *window)
    : QObject(window), window_(window)
{
    cap_.setSingleShot(true);
    cap_.setInterval(MaxHoldMilliseconds);
    connect(&cap_, &QTimer::timeout, this, &TurnPaint::release);
    window_->installEventFilter(this);
}

void TurnPaint::hold(QWidget *page)
{
    held_ = true;
    cap_.start();
    // The engine's view draws each frame of the page in a widget of its own, made anew when the
    // page moves to another renderer: looked for at each turn (installing again only reorders).
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if (child->inherits("QQuickWidget"))
            child->installEventFilter(this);
    }
}

void TurnPaint::release()
{
    cap_.stop();
    if (!held_)
        return;
    held_ = false;
    if (pending_) {
        pending_ = false;
        // The window's repaints are asked for with this event: until it comes, Qt asks for none.
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

bool TurnPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (held_ && watched == window_ && event->type() == QEvent::UpdateRequest) {
        pending_ = true;
        return true;
    }
    // The frame widget draws on a timer: the new page's frame comes, so the window is composed anyway.
    if (held_ && watched != window_ && event->type() == QEvent::Timer)
        release();
    return QObject::eventFilter(watched, event);
}

} // namespace sorvek
