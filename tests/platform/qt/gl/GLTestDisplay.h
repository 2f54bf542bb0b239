#pragma once
// The Qt application of the GL test program, on the xcb platform of a display with GL, and the
// Qt back ends installed. Started once; returns why the tests cannot run, empty when they can.
#include <string>

std::string StartQtOnDisplay();
