#pragma once
// A plain record of three doubles with a tag, used for the normals of mesh vertices.

class Mat;

class Vector3Value {
public:
    Vector3Value() = default;
    Vector3Value(const Vector3Value&) = default;
    Vector3Value& operator=(const Vector3Value&) = default;
    virtual ~Vector3Value() = default;

    void Clear();
    // x, y, z to or from the first three elements of a 3-vector.
    void GetVector(Mat& v) const;
    void SetVector(const Mat& v);
    bool IsValid() const;
    // Component-wise; the tag is left as it is.
    void Add(const Vector3Value& o);
    double GetLength() const;
    // False, and the vector unchanged, when it is too short to give a direction.
    bool Normalize();
    // The vector only, not the tag.
    void Copy(const Vector3Value& o);

    int tag = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
