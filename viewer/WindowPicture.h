#pragma once
// A picture of a frame window as the screen shows it, for a run that has no one to look at it.
#include "CString.h"

class CFrameWnd;

// Waits until the frame and its view are on screen, draws the view, and writes what the screen
// shows of the frame as a PNG file. False when the frame never appears or the file cannot be
// written; the reason goes to standard error.
bool SaveWindowPicture(CFrameWnd& frame, const CString& path);
