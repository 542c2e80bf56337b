#pragma once
// While a page turn loads, the window's repaint waits for the page, so that the button's
// highlight, the page number and the new page are composed in one go. A window that holds the
// engine's view is composed whole on the UI thread, the thread the engine needs to start its
// navigation: composed first, it held up every turn by the time it took.
#include <QObject>
#include <QTimer>

class QWidget;

namespace sorvek {

class TurnPaint : public QObject {
    Q_OBJECT
public:
    explicit TurnPaint(QWidget *window);

    // Holds the window's repaint until release(), the first frame the engine draws in page,
    // or a glance at most.
    void hold(QWidget *page);
    void release();

    static constexpr int MaxHoldMilliseconds = 100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QTimer cap_;
    bool held_ = false;
    bool pending_ = false; // a repaint came while held
};

} // namespace sorvek
