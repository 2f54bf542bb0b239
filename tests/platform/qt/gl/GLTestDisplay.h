#pragma once
// The Qt application of the GL test program, on the xcb platform (unless QT_QPA_PLATFORM names
// another) of a display with GL, and the Qt back ends installed. Started once; returns why the tests cannot run, empty when they can.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>

std::string StartQtOnDisplay();

// Runs Qt's events until the condition holds, for five seconds at most; whether it came to hold.
template <typename Condition>
bool WaitFor(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
