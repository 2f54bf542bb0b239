#pragma once
// LU back-substitution and the 1-based vectors and row views that the LU routines work on.
// Vectors are addressed v[nl..nh]; the decomposition itself is Mat::ludcmp.
class Mat;

void lubksb(double** a, int n, int* indx, double* b);

// Row pointers into m's own storage with p[i][j] = element (i, j), both 1-based.
double** convert_matrix(const Mat& m);
void free_convert_matrix(double** p);

int* ivector(int nl, int nh);
double* dvector(int nl, int nh);
void free_ivector(int* v, int nl);
void free_dvector(double* v, int nl);

// Reports a fatal numerical failure on the standard error stream and exits with code 1.
[[noreturn]] void nrerror(const char* text);
