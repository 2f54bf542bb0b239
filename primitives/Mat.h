#pragma once
// Dense row-major matrices of doubles with 1-based element access: the general matrix, the
// square matrix and the affine map x -> A x + b. Including this header also gives the 3-vector
// SMat, the matrix exception and the LU routines.
#include "CMatrExeption.h"

class Mat {
public:
    Mat();
    Mat(int rows, int cols);                 // zero-filled
    Mat(int rows, int cols, bool allocate);  // zero-filled storage only when allocate
    Mat(const Mat& m);
    virtual ~Mat();
    Mat& operator=(const Mat& m);

    // Storage and shape. Derived classes with their own buffers override Assign and Resize.
    virtual void Assign(const Mat& m);
    virtual void Resize(int rows, int cols);  // values are not kept across a reallocation
    virtual double* GetData();
    virtual const double* GetData() const;

    int GetRows() const { return rows; }
    int GetCols() const { return cols; }
    int GetSize() const { return size; }
    bool HasStorage() const { return data != nullptr; }

    void CopyValues(const Mat& m);
    bool IsSameSize(const Mat& m) const;
    bool Is3Vector() const;
    bool IsValid() const;

    // Element access, 1-based; column -1 addresses vector element i.
    double& Element(int i, int j);
    double Element(int i, int j) const;
    double& operator()(int i, int j = -1);
    double operator()(int i, int j = -1) const;
    double GetValue(int i, int j = -1) const;
    double GetValue0(int i, int j) const;  // 0-based; column -1 gives element i
    void SetValues(const double* values);
    void GetValues(double* values) const;
    void SetRow(int i, const double* values);
    void SetColumn(int j, const double* values);
    void SetColumnVector(int j, const Mat& m);
    void GetColumn(const Mat& m, int j);
    void Fill(double value);
    void SetIdentity();
    void Embed(const Mat& m);
    void CopyBlock(const Mat& m);
    void SetSubMatrix(int destRow, int destCol, int r0, int r1, int c0, int c1, const Mat& src);

    // Arithmetic.
    Mat operator+(const Mat& m) const;  // throws CMatrExeption on a shape mismatch
    Mat operator-(const Mat& m) const;  // throws CMatrExeption on a shape mismatch
    Mat& operator+=(const Mat& m);
    Mat& operator-=(const Mat& m);
    Mat& operator*=(double s);
    friend Mat operator*(double s, const Mat& m);
    Mat operator*(const Mat& b) const;
    void SetProduct(const Mat& a, const Mat& b);
    void PreMultiply(const Mat& m);
    void Transpose();

    // Measures and comparisons.
    double Dot(const Mat& m) const;
    double SquaredNorm() const;
    double Norm() const;
    double SquaredDistance(const Mat& m) const;
    bool Normalize();
    bool IsOrthogonal(const Mat& m) const;
    bool IsEqual(const Mat& m) const;
    bool operator==(const Mat& m) const { return IsEqual(m); }
    bool operator!=(const Mat& m) const { return !IsEqual(m); }
    double GetExtremum(bool largest) const;

    // Geometry and linear solving.
    void GetNonParallel(Mat& out) const;
    bool SolveRowEquation(double c, Mat& x) const;
    void SetRotation(double angle, const Mat& axis);
    void InvertRigid();
    double Determinant() const;
    void GetInverse(Mat& out) const;
    void Invert();
    void ludcmp(int* indx, double* d);  // in place; indx[1..n], d = +1 or -1

protected:
    void Allocate(int n);  // n doubles, not cleared
    void Release();
    double ScaledNorm() const;

    int rows;
    int cols;
    int size;
    double* data;
};

Mat operator*(double s, const Mat& m);

class SquareMat : public Mat {
public:
    explicit SquareMat(int n);
    SquareMat(const Mat& m);
    SquareMat(const SquareMat& m);
    ~SquareMat() override;

    Mat operator*(const Mat& m) const;
    // Assignment copies the overlapping top-left block and keeps this matrix's order.
    SquareMat& operator=(const Mat& m);
    SquareMat& operator=(const SquareMat& m);

    void SetLeadingBlock(const Mat& m);
    void CopyTopLeftTo(Mat& out) const;
    static SquareMat Identity(int n);
    void SetIdentity();
    void SetDiagonal(double d1, double d2, double d3);
};

class AffineMap {
public:
    explicit AffineMap(int n);
    virtual ~AffineMap();

    // out becomes the (n+1) x (n+1) matrix [A b; 0 1].
    void GetHomogeneous(Mat& out) const;

    Mat b;
    SquareMat A;
};

#include "NumericalRecipes.h"
#include "SMat.h"
