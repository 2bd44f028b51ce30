#pragma once
// What an edit changed between two profiles A and B: the device table's
// nodes, and over Lab colours in A's gamut the dE2000 between A's own A2B
// of A's device values and of B's device values for each colour.
#include <string>
#include <vector>

#include "measurement/colour_difference.h"

struct TableChange {
    bool sameShape = false;      // the two device tables have one shape
    std::size_t nodes = 0;       // nodes in the colour table
    std::size_t nodesChanged = 0;
    double largestChange = 0;    // device units, one channel of one node
    double meanChange = 0;       // over the changed nodes, their largest channel
    bool curvesChanged = false;  // input or output curves differ
};

// A colour in A's gamut: its round trip through A's B2A and A2B lands
// within this dE76 of it.
inline constexpr double kGamutTolerance = 3;

// One a/b slice at a lightness: dE2000 per point, negative out of gamut.
struct DifferenceSlice {
    double lightness;
    int size;                   // size x size points, a across, b up
    std::vector<double> values; // row by row from b = 127 down to b = -128
};

inline constexpr double kSliceLightness[5] = {10, 30, 50, 70, 90};

struct ProfileDifference {
    TableChange table;
    Statistics de2000;  // over the Lab grid's colours in A's gamut
    std::vector<DifferenceSlice> slices;
};

// Raises Error naming the file when a profile cannot be read or has no
// device table with Lab connection space, or no A2B tag (A).
// `sliceSize` 0 leaves the slices out.
ProfileDifference CompareProfiles(const std::string& a, const std::string& b, int sliceSize = 0);

// The slices as a PNG picture with a legend; raises Error naming the file
// when it cannot be written.
void WriteDifferencePicture(const ProfileDifference& difference, const std::string& path);
