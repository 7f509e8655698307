#pragma once

namespace tessavane {

/// A mass on a damped spring, let go at one value with some velocity and pulled towards another: where it is and how
/// fast it moves a given time later. Pure arithmetic on time; whoever animates with it keeps the clock.
class DampedSpring {
public:
    struct State {
        double value;
        double velocity;
    };

    DampedSpring(double mass, double stiffness, double damping);

    /// The state `seconds` after letting go at `from` with `initialVelocity` (per second), pulled towards `to`.
    State at(double seconds, double from, double to, double initialVelocity = 0) const;
    /// A time after which the value stays within `tolerance` of `to` for good; 0 when it starts at rest on `to`.
    double settlingTime(double from, double to, double initialVelocity, double tolerance) const;

private:
    double m_mass;
    double m_stiffness;
    double m_damping;
};

} // namespace tessavane
