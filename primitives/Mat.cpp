// Construction, storage and element access of Mat.
#include "Mat.h"

#include <algorithm>

namespace {

constexpr int kMaxDimension = 1000000;  // IsValid's sanity bound for shapes and counts

bool InSanityRange(int n) { return n >= 0 && n <= kMaxDimension; }

}  // namespace

Mat::Mat() : rows(0), cols(0), size(0), data(nullptr) {}

Mat::Mat(int rows, int cols) : Mat(rows, cols, true) {}

// Without allocation the shape and size are still set while data stays null, so HasStorage tells
// the two cases apart.
Mat::Mat(int rows, int cols, bool allocate) : rows(rows), cols(cols), size(rows * cols), data(nullptr)
{
    if (!allocate) return;
    Allocate(size);
    Fill(0.0);
}

// Delegating to the default constructor first gives Assign a null pointer to test instead of an
// undefined one.
Mat::Mat(const Mat& m) : Mat() { Assign(m); }

Mat::~Mat() { Release(); }

Mat& Mat::operator=(const Mat& m)
{
    Assign(m);
    return *this;
}

// A count of zero still yields a non-null pointer, so an empty matrix can have storage.
void Mat::Allocate(int n) { data = new double[n > 0 ? n : 0]; }

void Mat::Release()
{
    delete[] data;
    data = nullptr;
}

// The buffer is reused when the element counts match, so a 2 x 3 matrix takes over a 3 x 2 one
// without reallocating.
void Mat::Assign(const Mat& m)
{
    if (&m == this) return;
    const double* source = m.GetData();
    if (data != nullptr && (size != m.size || source == nullptr)) Release();
    rows = m.rows;
    cols = m.cols;
    size = m.size;
    // A source without storage gives a copy without storage rather than a read through null.
    if (source == nullptr) return;
    if (data == nullptr) Allocate(size);
    std::copy(source, source + size, data);
}

// Shrinking keeps the old buffer but records the smaller size, so going from 9 elements to 4 and
// back to 9 reallocates. New storage is not cleared.
void Mat::Resize(int rows, int cols)
{
    this->rows = rows;
    this->cols = cols;
    const int n = rows * cols;
    if (n > size) Release();
    size = n;
    if (data == nullptr) Allocate(n);
}

double* Mat::GetData() { return data; }

const double* Mat::GetData() const { return data; }

// The shape of m is adopted only when this matrix is empty or has no storage. Otherwise the shape
// stays and values are copied by storage position, not by row and column.
void Mat::CopyValues(const Mat& m)
{
    if (data == nullptr || rows == 0 || cols == 0) Resize(m.rows, m.cols);
    const double* source = m.GetData();
    if (source == nullptr) return;
    // A source with fewer elements fills only what it has.
    std::copy(source, source + std::min(size, m.size), data);
}

bool Mat::IsSameSize(const Mat& m) const { return rows == m.rows && cols == m.cols; }

bool Mat::Is3Vector() const { return rows == 3 && cols == 1; }

// The size is tested on its own because acceptable dimensions can have too large a product: 1000 x
// 1001 gives 1001000 elements and fails.
bool Mat::IsValid() const { return InSanityRange(size) && InSanityRange(rows) && InSanityRange(cols); }

// Rows lie one after another, so in a matrix with 4 columns element (2, 3) is data[(2 - 1) * 4 +
// 2] = data[6]. The indices are not checked.
double& Mat::Element(int i, int j) { return data[(i - 1) * cols + (j - 1)]; }

double Mat::Element(int i, int j) const { return data[(i - 1) * cols + (j - 1)]; }

double& Mat::operator()(int i, int j) { return j == -1 ? data[i - 1] : Element(i, j); }

double Mat::operator()(int i, int j) const { return j == -1 ? data[i - 1] : Element(i, j); }

double Mat::GetValue(int i, int j) const { return (*this)(i, j); }

double Mat::GetValue0(int i, int j) const { return j == -1 ? data[i] : data[i * cols + j]; }

void Mat::SetValues(const double* values) { std::copy(values, values + size, data); }

void Mat::GetValues(double* values) const { std::copy(data, data + size, values); }

// A row is contiguous in storage, so one copy suffices; a column has to be stepped through.
void Mat::SetRow(int i, const double* values) { std::copy(values, values + cols, &Element(i, 1)); }

void Mat::SetColumn(int j, const double* values)
{
    for (int i = 1; i <= rows; ++i) Element(i, j) = values[i - 1];
}

void Mat::SetColumnVector(int j, const Mat& m)
{
    const int n = std::min(rows, m.rows);
    for (int i = 1; i <= n; ++i) Element(i, j) = m.Element(i, 1);
}

void Mat::GetColumn(const Mat& m, int j)
{
    if (data == nullptr) Resize(m.rows, 1);
    // Only rows that exist in both matrices are copied; a column outside m copies nothing.
    if (j != -1 && (j < 1 || j > m.cols)) return;
    // Column -1 reads m as a flat list of elements, so its whole size is available rather than its
    // row count.
    const int available = j == -1 ? m.size : m.rows;
    const int n = std::min({rows, size, available});
    for (int i = 1; i <= n; ++i) data[i - 1] = m(i, j);
}

void Mat::Fill(double value) { std::fill(data, data + size, value); }

void Mat::SetIdentity()
{
    Fill(0.0);
    // The diagonal of a wide matrix ends at its last row.
    const int n = std::min(rows, cols);
    for (int k = 1; k <= n; ++k) Element(k, k) = 1.0;
}

// A square target starts as the identity, so a 3 x 3 rotation put into a 4 x 4 matrix leaves the
// last row and column as 0, 0, 0, 1.
void Mat::Embed(const Mat& m)
{
    if (rows == cols)
        SetIdentity();
    else
        Fill(0.0);
    CopyBlock(m);
}

void Mat::CopyBlock(const Mat& m)
{
    const int r = std::min(rows, m.rows);
    const int c = std::min(cols, m.cols);
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j) Element(i, j) = m.Element(i, j);
}

void Mat::SetSubMatrix(int destRow, int destCol, int r0, int r1, int c0, int c1, const Mat& src)
{
    // A negative upper bound means up to the last row or column of src. Bounds are inclusive: r0 =
    // 2 and r1 = 4 copy three rows, to destRow through destRow + 2.
    if (r1 < 0) r1 = src.rows;
    if (c1 < 0) c1 = src.cols;
    for (int k = 0; k <= r1 - r0; ++k)
        for (int l = 0; l <= c1 - c0; ++l) Element(destRow + k, destCol + l) = src.Element(r0 + k, c0 + l);
}
