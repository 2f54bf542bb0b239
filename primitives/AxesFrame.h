#pragma once
// The axes frame drawn at the origin of a model or a section: three coloured lines (x red,
// y green, z blue) with flat or conical heads.
class CAxesFrame {
public:
    static constexpr int kFlatHeads = 0;
    static constexpr int kConeHeads = 1;  // any style other than flat draws cones

    CAxesFrame() = default;
    CAxesFrame(const CAxesFrame&) = default;
    CAxesFrame& operator=(const CAxesFrame&) = default;
    virtual ~CAxesFrame() = default;

    void SetLengths(double x, double y, double z);
    void SetLength(double length);  // all three
    // On the current OpenGL context and matrix. Lighting, culling and clip planes are switched
    // off for the frame and come back as they were.
    void Draw();

    int show = 1;
    double lengths[3] = {1.0, 1.0, 1.0};
    int arrowStyle = kFlatHeads;

private:
    double AxisLength() const;
    static void DrawLines(double length);
    static void DrawFlatHeads(double length, double head);
    static void DrawConeHeads(double length, double head);
};
