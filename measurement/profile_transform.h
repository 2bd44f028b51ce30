#pragma once
// A printer profile's own transforms through LittleCMS, between device RGB
// (0..1 per channel) and D50 Lab, with the intent the profile's header
// names (absolute colorimetric read as relative: charts and measurements
// are relative to the paper). Unoptimised, so LittleCMS evaluates the
// profile's tables themselves.
#include <cstddef>
#include <memory>
#include <string>

class ProfileTransform {
public:
    enum Direction { DeviceToLab, LabToDevice };

    // Raises Error naming the file when LittleCMS cannot read the profile
    // or build the transform; DeviceToLab also when the profile has no A2B
    // tag, LabToDevice when it has no B2A tag.
    ProfileTransform(const std::string& profilePath, Direction direction);
    ~ProfileTransform();
    ProfileTransform(ProfileTransform&&) noexcept;
    ProfileTransform& operator=(ProfileTransform&&) noexcept;

    // `count` colours of three doubles each; `out` may not be `in`.
    void Apply(const double* in, double* out, std::size_t count) const;

private:
    void* m_transform = nullptr;
};
