#pragma once
// A failing allocation on demand: while an AllocationFailure lives, the n-th use of operator new
// on its thread throws std::bad_alloc, in this program and in every module it loads (a module
// takes operator new from the program). Other threads allocate as usual.
class AllocationFailure {
public:
    explicit AllocationFailure(int nth);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // Whether the n-th allocation came and was refused.
    bool Happened() const;
};
