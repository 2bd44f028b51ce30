#pragma once
// Evaluating a Lab colour through a lut8/lut16 tag (matrix, input tables,
// colour lookup table, output tables) and the small matrix toolkit it uses.
//
// Failures are thrown as Error with the message text. Nothing here allocates
// on the evaluation path: the preview calls ProcessLutTag once per pixel.
#include "profile/lut_tag.h"
#include "colour/table_units.h"

// Runs `in` (Lab) through `tag`. `out` receives one device value 0..255 per
// output table channel; `inputStage` the colour after the input tables (Lab);
// `gridPosition` the position in the CLUT grid in grid steps; `clutStage` the
// CLUT result per output channel, 0..255. Every output may be null and `out`
// may be `in`. Inputs outside the Lab ranges are clamped to the tables' ends.
void ProcessLutTag(double* out, const double* in, const LutTag& tag,
                   double* inputStage = nullptr, double* gridPosition = nullptr,
                   double* clutStage = nullptr);

// Each of the table's channels (at most 4) through its table, in table units.
// `out` may equal `in`.
void sProcessTable(double* out, const double* in, const IccTable& table);

// Three table-unit values through the CLUT by trilinear interpolation;
// `out` receives clut.outputChannels values in table units and may equal
// `in`. `gridPosition` (or null) receives the position in grid steps.
void sProcessLutTable(double* out, const double* in, const LutTable& clut,
                      double* gridPosition = nullptr);

// product = a x b for row-major matrices; `product` may be `a` or `b`.
void SolveMatrix(double* product, const double* a, const double* b,
                 int rowsA, int colsA, int rowsB, int colsB);

// result = inverse of the n x n matrix `source` (Gauss-Jordan, no pivot
// search); `result` may be `source`.
void InvertMatrix(double* result, const double* source, int n);

// out = inverse of the tag's matrix x in (three values); `out` may be `in`.
void ApplyInverseMatrix(double* out, const double* in, const LutTag& tag);
