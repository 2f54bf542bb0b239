/*
 * Supplies the out-of-line default constructor and destructor of a plain value holder.
 */
#include "LineAndVector.h"

LineAndVector::LineAndVector() = default;

LineAndVector::~LineAndVector() = default;
