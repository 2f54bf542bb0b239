#pragma once
// Base of the kernel's 3D curves t -> point over a parameter range [t0, t1]. It caches the
// curve's length and may own a table from arc length to parameter, through which points are
// placed at equal distances along the curve. Never stored.
#include <memory>

#include "CParamTable.h"
#include "Elem.h"

class SMat;

class LineBase : public CElem {
    DECLARE_DYNAMIC(LineBase)

public:
    LineBase() = default;
    ~LineBase() override;
    LineBase(const LineBase&) = delete;
    LineBase& operator=(const LineBase&) = delete;

    // Creates the table when there is none; never a new element.
    CElem* CreateNew() const override;

    // The chord between the ends of the range; curves override it with their true length.
    virtual double GetLength();
    virtual void GetPoint(double t, SMat& out);

    // The valid table's arc length, else the cached length (computed once).
    double GetTotalLength();
    // The curve parameter at arc length s.
    double MapParam(double s);
    void SetParamRange(double t0, double t1);

    CParamTable* GetParamTable() const { return table.get(); }
    void InitParamTable(int n);
    void SetTableValue(int i, double v) { table->values[i] = v; }
    int GetTableCount() const { return table ? table->count : -1; }
    double GetTableValue(int i) const { return table->values[i]; }
    // Forgets the length and marks geometry and table out of date; true.
    bool ResetParamTable();

    // How far apart two curves parametrised by their axial coordinate z lie: the mean of the
    // z-weighted root mean square distances measured from each curve to the other.
    double GetMeanDistance(LineBase& other);

    double length = -1.0;  // negative: not yet known
    double t0 = 0.0;
    double t1 = -1.0;

protected:
    CParamTable& EnsureTable() const;

    // Created on demand, even through the const CreateNew.
    mutable std::unique_ptr<CParamTable> table;

private:
    // Root of the sum of squared distances to other, weighted by the z step between samples.
    double WeightedDistanceTo(LineBase& other);
};
