#pragma once
// A plane as a x + b y + c z + d = 0: the form OpenGL clip planes take and the clip plane stores.
// A plain record, written to the model file as its four doubles in this order.

struct PlaneEquation {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};
