#pragma once
// The 3D point and vector of the kernel: a Mat whose first three elements live inline, so the
// everyday 3 x 1 vector needs no heap storage. Larger shapes (2 x 2, 3 x 3) use one heap buffer.
#include "Mat.h"

class SMat : public Mat {
public:
    SMat();  // 3 x 1 zero vector
    SMat(double x, double y, double z);
    SMat(int rows, int cols);  // zero matrix
    SMat(const SMat& m);
    SMat(const Mat& m);
    ~SMat() override;
    SMat& operator=(const SMat& m);
    SMat& operator=(const Mat& m);

    void Assign(const Mat& m) override;
    void Resize(int rows, int cols) override;

    void Set(double x, double y, double z);
    void Get(double& x, double& y, double& z) const;

    void CrossProduct(const Mat& a, const Mat& b);  // this must be neither a nor b
    double TripleProduct(const Mat& a, const Mat& b) const;
    double GetOrientation(const Mat& a, const Mat& b) const;
    double DotFrom(const Mat& a, const Mat& b) const;
    double Distance(const Mat& p) const;
    bool HasLength(double len) const;

    // The angle operations throw CMatrExeption on zero vectors and, for the oriented angle, on
    // a normal coplanar with two non-parallel vectors.
    double Angle(const SMat& b) const;
    double Angle(const SMat& a, const SMat& b) const;
    double GetAngleOriented(const SMat& b, const SMat& n) const;
    double GetAngleOrientedNormalized(SMat b, SMat n) const;

    bool IsParallel(const Mat& b) const;
    bool MakeOrthogonalTo(const Mat& b);
    bool GetPerpendicular(Mat& out) const;

    void RotateAboutAxis(double angle, int axis);
    void RotateAbout(const SMat& u, double angle);
    void SetRotation2D(double angle);
    void SetRows(const Mat& r1, const Mat& r2, const Mat& r3);

private:
    bool IsInline() const { return data == inlineData; }
    void UseStorageFor(int n);  // inline or heap buffer for n elements, under the storage rule

    double inlineData[3];
};
