#pragma once
// A picture of a frame window as the screen shows it, for a run that has no one to look at it.
#include "CString.h"

class CFrameWnd;

// The image format that the picture's name asks for by its suffix, lower-case ("png", "jpg");
// empty when the name has no suffix.
CString PictureFormatAskedBy(const CString& path);
// Whether a picture can be written in that format.
bool CanWritePictureFormat(const CString& format);
// The formats a picture can be written in, for a message: "bmp, jpeg, jpg, png, ...".
CString WritablePictureFormats();

// Waits until the frame and its view are on screen, draws the view, and writes what the screen
// shows of the frame in the format that the name asks for. A view drawn off screen (on a
// platform without a display) is put into the picture where the frame holds it. False when the
// frame never appears, the view or the window cannot be captured, or the file cannot be written;
// the reason goes to standard error and no file is written.
bool SaveWindowPicture(CFrameWnd& frame, const CString& path);
