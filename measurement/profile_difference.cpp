/*
 * Compares two profiles in two ways. First, the raw lut8 or lut16 device tables of both are
 * compared node by node. Then LittleCMS transforms measure the colour difference that printing A's
 * colours with B's device values would make, judged by A's own A2B. That difference is summarised
 * over a coarse Lab grid and also sampled as five lightness slices for the picture. The two
 * ProfileDocuments live only in their block, so they are released before the transforms are built.
 */
#include "measurement/profile_difference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/profile_document.h"
#include "hostapi/error.h"
#include "measurement/profile_transform.h"
#include "profile/icc_signatures.h"

namespace {

// The Lab grid the statistics run over: L 5..95, a and b -125..125.
constexpr double kGridStep = 5;

void OpenTable(ProfileDocument& document, const std::string& path) {
    try {
        // Errors from Open and a false return both come out as one Error prefixed with the path.
        if (!document.Open(path.c_str())) throw Error("cannot be opened");
    } catch (const Error& error) {
        throw Error(path + ": " + error.what());
    }
    if (document.profile.header.pcs != icSigLabData || document.profileLut.precision == 0)
        throw Error(path + ": no lut8 or lut16 device table with Lab connection space in the profile");
}

std::size_t TableBytes(const IccTable& t) {
    // Byte size of a curve table, with two bytes per entry for 16-bit precision. For example, 3
    // channels of 256 entries at 16 bits take 1536 bytes.
    return std::size_t(t.channels) * t.entries * (t.precision == 16 ? 2 : 1);
}

template <typename T>
void CompareNodes(const T* a, const T* b, std::size_t nodes, int channels, double unit, TableChange& change) {
    double sum = 0;
    for (std::size_t n = 0; n < nodes; ++n) {
        double largest = 0;
        for (int c = 0; c < channels; ++c)
            largest = std::max(largest, std::fabs(double(a[n * channels + c]) - double(b[n * channels + c])) / unit);
        // Unchanged nodes count neither toward nodesChanged nor toward the mean.
        if (largest == 0) continue;
        ++change.nodesChanged;
        sum += largest;
        change.largestChange = std::max(change.largestChange, largest);
    }
    // The mean is over the changed nodes only, not over all nodes.
    change.meanChange = change.nodesChanged ? sum / double(change.nodesChanged) : 0;
}

TableChange CompareTables(const LutTag& a, const LutTag& b) {
    TableChange change;
    const LutTable &ca = a.clut, &cb = b.clut;
    change.sameShape = a.precision == b.precision && ca.gridPoints == cb.gridPoints &&
                       ca.inputChannels == cb.inputChannels && ca.outputChannels == cb.outputChannels &&
                       a.inputTable.entries == b.inputTable.entries && a.outputTable.entries == b.outputTable.entries &&
                       a.inputTable.channels == b.inputTable.channels && a.outputTable.channels == b.outputTable.channels;
    // When the shapes differ, the node counts and changes keep their defaults, and only sameShape
    // tells the caller why.
    if (!change.sameShape) return change;
    change.nodes = 1;
    // The node count is gridPoints to the power of the input channels; for example, 33 points over
    // 3 inputs give 35937 nodes.
    for (int i = 0; i < ca.inputChannels; ++i) change.nodes *= std::size_t(ca.gridPoints);
    if (a.precision == 16)
        CompareNodes(static_cast<const uint16_t*>(ca.data), static_cast<const uint16_t*>(cb.data), change.nodes,
                     ca.outputChannels, 257, change);
    else
        CompareNodes(static_cast<const uint8_t*>(ca.data), static_cast<const uint8_t*>(cb.data), change.nodes,
                     ca.outputChannels, 1, change);
    // The curves are compared byte for byte. The shape check above makes both tables the same
    // size.
    change.curvesChanged =
        std::memcmp(a.inputTable.data, b.inputTable.data, TableBytes(a.inputTable)) != 0 ||
        std::memcmp(a.outputTable.data, b.outputTable.data, TableBytes(a.outputTable)) != 0;
    return change;
}

// Per Lab colour of `lab`: the dE2000 that B's device values make under A's
// A2B, or -1 when the colour lies outside A's gamut.
struct Transforms {
    ProfileTransform aToDevice, aToLab, bToDevice;
    std::vector<double> Differences(const std::vector<double>& lab) const {
        const std::size_t n = lab.size() / 3;
        // The device buffers are sized like the Lab buffer, three values per colour.
        std::vector<double> da(lab.size()), db(lab.size()), la(lab.size()), lb(lab.size()), result(n);
        aToDevice.Apply(lab.data(), da.data(), n);
        bToDevice.Apply(lab.data(), db.data(), n);
        aToLab.Apply(da.data(), la.data(), n);
        aToLab.Apply(db.data(), lb.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            result[i] = DeltaE76(&lab[3 * i], &la[3 * i]) > kGamutTolerance ? -1
                                                                             : DeltaE2000(&la[3 * i], &lb[3 * i]);
        return result;
    }
};

}  // namespace

ProfileDifference CompareProfiles(const std::string& a, const std::string& b, int sliceSize) {
    ProfileDifference result;
    {
        ProfileDocument da, db;
        OpenTable(da, a);
        OpenTable(db, b);
        result.table = CompareTables(da.profileLut, db.profileLut);
    }
    const Transforms t{ProfileTransform(a, ProfileTransform::LabToDevice),
                       ProfileTransform(a, ProfileTransform::DeviceToLab),
                       ProfileTransform(b, ProfileTransform::LabToDevice)};
    std::vector<double> grid;
    // L takes 19 values from 5 to 95, and a and b take 51 each, so the grid holds 19·51·51 = 49419
    // colours. Step 5 is exact in floating point, so the loop counts stay exact.
    for (double L = kGridStep; L < 100; L += kGridStep)
        for (double av = -125; av <= 125; av += kGridStep)
            for (double bv = -125; bv <= 125; bv += kGridStep) grid.insert(grid.end(), {L, av, bv});
    std::vector<double> inGamut;
    // Colours outside A's gamut are left out of the statistics.
    for (double d : t.Differences(grid))
        if (d >= 0) inGamut.push_back(d);
    result.de2000 = Summarise(inGamut);

    // A sliceSize of zero or less skips the slices, leaving only the table comparison and the
    // statistics.
    for (int s = 0; sliceSize > 0 && s < 5; ++s) {
        DifferenceSlice slice{kSliceLightness[s], sliceSize, {}};
        std::vector<double> lab;
        for (int row = 0; row < sliceSize; ++row)
            for (int col = 0; col < sliceSize; ++col) {
                // Each cell is sampled at its centre. a grows to the right, and b falls down the
                // rows, so the top row holds the highest b. With 200 cells, column 0 samples a ≈
                // -127.36.
                const double av = -128 + 255.0 * (col + 0.5) / sliceSize;
                const double bv = 127 - 255.0 * (row + 0.5) / sliceSize;
                lab.insert(lab.end(), {slice.lightness, av, bv});
            }
        slice.values = t.Differences(lab);
        result.slices.push_back(std::move(slice));
    }
    return result;
}
