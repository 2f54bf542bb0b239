#pragma once
// What the view engine asks of a control that hosts it: its size. A windowless control has no
// client area to measure; only the control knows where its container put it.
class IControlHost {
public:
    virtual void GetHostSize(int* cx, int* cy) const = 0;

protected:
    ~IControlHost() = default;
};
