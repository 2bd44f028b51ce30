// The colour differences against the 34 pairs that Sharma, Wu and Dalal
// published with their CIEDE2000 implementation notes (Color Research and
// Application 30(1), 2005, table 1), and the report's statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "measurement/colour_difference.h"

namespace {

// One reference pair: two Lab colours and their expected CIEDE2000 difference, given to four
// decimals.
struct Pair {
    double lab1[3], lab2[3];
    double de2000;
};

// Several pairs differ only in tiny a or b values near zero, where the hue terms change branch.
// For example, pairs 9 to 12 step from 7.1792 to 7.2195 on a change of 0.0001 in b.
constexpr Pair kSharmaPairs[34] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// The tolerance is half a unit in the fourth decimal plus a little slack for rounding. Each pair
// is also tried swapped, so any asymmetry in the implementation fails.
TEST(ColourDifferenceTest, DeltaE2000MatchesSharmaWuDalal) {
    for (int i = 0; i < 34; ++i) {
        const Pair& p = kSharmaPairs[i];
        // The paper gives four decimals; the formula is symmetric.
        EXPECT_NEAR(p.de2000, DeltaE2000(p.lab1, p.lab2), 0.5e-4 + 1e-9) << "pair " << i + 1;
        EXPECT_NEAR(p.de2000, DeltaE2000(p.lab2, p.lab1), 0.5e-4 + 1e-9) << "pair " << i + 1 << " swapped";
    }
}

// For a = (50,0,0) and b = (53,4,0), dE76 is sqrt(9 + 16) = 5. The geometric mean chroma sqrt(0 *
// 4) is 0, so both CIE94 weights are 1 and dE94 is also 5.
TEST(ColourDifferenceTest, DeltaE76AndGraphicArts94) {
    const double a[3] = {50, 0, 0}, b[3] = {53, 4, 0};
    EXPECT_DOUBLE_EQ(5, DeltaE76(a, b));
    // LittleCMS's CIE94 weights chroma and hue by 1 + 0.048 C and
    // 1 + 0.014 C, C the geometric mean of both chromas (so it is
    // symmetric); graphic arts tables name 0.045 and 0.015 with the
    // reference's chroma. The reports give LittleCMS's figure.
    EXPECT_NEAR(5, DeltaE94(a, b), 1e-9);
    // c and d differ only in chroma, by 4. dE94 is therefore 4 divided by 1 + 0.048 * sqrt(1760),
    // about 4 / 3.014 = 1.327, and it must come out the same in either order.
    const double c[3] = {50, 40, 0}, d[3] = {50, 44, 0};
    EXPECT_NEAR(4 / (1 + 0.048 * std::sqrt(40.0 * 44)), DeltaE94(c, d), 1e-9);
    EXPECT_DOUBLE_EQ(DeltaE94(c, d), DeltaE94(d, c));
}

TEST(StatisticsTest, MeanMedianPercentileMax) {
    // The values are pushed in descending order, so Summarise must sort before it takes the median
    // and percentile.
    std::vector<double> v;
    for (int i = 20; i >= 1; --i) v.push_back(i);  // 1..20 in reverse
    const Statistics s = Summarise(v);
    EXPECT_EQ(20u, s.count);
    EXPECT_DOUBLE_EQ(10.5, s.mean);
    // With an even count of 20, the median averages the 10th and 11th sorted values, 10 and 11.
    EXPECT_DOUBLE_EQ(10.5, s.median);
    EXPECT_DOUBLE_EQ(19.05, s.p95);  // rank 18.05 of 0..19
    EXPECT_DOUBLE_EQ(20, s.max);
    // A single value is its own median and 95th percentile. An empty list gives a count of zero
    // rather than an error.
    const Statistics one = Summarise(std::vector<double>{3});
    EXPECT_DOUBLE_EQ(3, one.median);
    EXPECT_DOUBLE_EQ(3, one.p95);
    EXPECT_EQ(0u, Summarise({}).count);
}

}  // namespace
