#pragma once
// A growable scratch array of doubles. Values are neither kept across a reallocation nor cleared.
#include <memory>

class DoubleArray {
public:
    DoubleArray() = default;
    DoubleArray(const DoubleArray& o);
    DoubleArray& operator=(const DoubleArray& o);
    ~DoubleArray() = default;

    void SetSize(int n);
    void Reserve(int n);

    int GetSize() const { return count; }
    int GetCapacity() const { return capacity; }
    double* GetData() { return data.get(); }
    const double* GetData() const { return data.get(); }
    double& operator[](int i) { return data[i]; }
    double operator[](int i) const { return data[i]; }

private:
    int capacity = 0;
    int count = 0;
    int growBy = 0;
    std::unique_ptr<double[]> data;
};
