/*
 * Exits with 0 when (1,0,0) cross (0,1,0) has third component exactly 1.
 */
#include "Mat.h"

int main()
{
    SMat x(1, 0, 0), y(0, 1, 0), z;
    z.CrossProduct(x, y);
    return z(3) == 1.0 ? 0 : 1;
}
