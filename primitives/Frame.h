#pragma once
// A right-handed coordinate frame: an origin and three unit axes (index 0, 1, 2 = X, Y, Z), all
// in global coordinates. Sections, clip planes and symmetries are placed by frames; the view
// engine converts them to and from OpenGL matrices.
#include "AfxTypes.h"
#include "Mat.h"
#include "StateStack.h"
#include "StraightLine.h"

class Frame {
public:
    Frame();  // the identity frame
    // A copy takes origin and axes only; its state stack starts empty.
    Frame(const Frame& f);
    Frame& operator=(const Frame& f);
    virtual ~Frame();

    // Saved frames (origin and axes): push before a change, then drop or restore.
    virtual void PopState();
    virtual bool DropState();
    virtual void PushState();
    virtual int GetStateCount() const;
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual bool RestoreIfChanged();
    virtual WORD SetDefaultStackSize(WORD n);
    void GrowStateStack(int n);

    void Copy(const Frame& f);
    void CopyValues(const Frame& f);
    bool operator==(const Frame& f) const;
    void Reset();

    void SetOrigin(const SMat& o);
    void SetOrigin(double x, double y, double z);
    void Translate(const Mat& v);                 // by a global offset
    void MoveLocal(const SMat& d);                // by an offset in frame coordinates
    void MoveLocal(double a, double b, double c);
    void MoveAlongAxis(double dist, int k);

    // Operations taking an axis index do nothing for an index outside 0..2.
    void GetAxis(int k, double& x, double& y, double& z) const;
    void GetAxisLine(int k, StraightLine& out) const;
    void SetAxisFromCross(int k, bool positive);
    void SetFromLine(int k, const StraightLine& line);

    // Conversions in place; the Mat forms leave a vector of fewer than 3 elements unchanged.
    void VectorToGlobal(Mat& v) const;
    void PointToGlobal(Mat& p) const;
    void VectorToLocal(Mat& v) const;
    void PointToLocal(Mat& p) const;
    void LineToGlobal(StraightLine& line) const;
    void LineToLocal(StraightLine& line) const;
    void FrameToLocal(Frame& f) const;
    void FrameToGlobal(Frame& f) const;

    bool IsValid() const;
    // Rescales the axes and rebuilds Y and Z where they are not orthogonal; true when Y or Z was
    // rebuilt. A frame with an axis too short to normalise, or with X parallel to Y, cannot be
    // repaired: it is left unchanged and the result is false.
    bool Orthonormalize();

    // Matrices: a 3 x 3 (or larger) target receives the axes as columns 1..3; a 4 x 4 target of
    // GetMatrix also the origin in column 4. Targets of another shape are resized first.
    void GetRotation(Mat& R) const;
    void GetRotationAndOrigin(Mat& R, Mat& o) const;
    void GetMatrix(Mat& m);
    bool SetMatrix(const Mat& m);  // false for a source smaller than 3 x 3 (frame unchanged)
    void GetGLMatrix(double out[16]);  // column-major, as OpenGL takes it

    bool RotateAxes(const SMat& dir, double angle);
    void RotateAboutOwnAxis(double angle, int k);
    void RotateAboutLine(const StraightLine& line, double angle);

    // The reflection in the plane through the origin spanned by Y and Z.
    void GetMirrorMap(AffineMap& map) const;

    // Drawing on the current OpenGL context, in frame coordinates.
    void GLVertex(double x, double y, double z) const;
    void DrawRectangle(double w, double h) const;
    void MultGLMatrix();

private:
    StateStack<Frame, &Frame::Copy, &Frame::operator==> stateStack;

public:
    SMat origin;
    SMat axes[3];
};

// The frame of a section, with four display values that travel with it.
class LocalFrame : public Frame {
public:
    LocalFrame();
    ~LocalFrame() override;

    double displaySize = 6.0;  // the swept section stores its largest extent here
    double displayParam1 = 0.3;
    double displayParam2 = 3.0;
    int displayParam3 = 0;
};
