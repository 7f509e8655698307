#include "DampedSpring.h"

#include <cmath>

namespace tessavane {

// The offset from the target, d(t), obeys m d'' + c d' + k d = 0 with d(0) = from - to and d'(0) = the initial
// velocity. With w0 = sqrt(k / m) and zeta = c / (2 sqrt(k m)), it rings (zeta < 1), creeps in the fastest way
// (zeta = 1) or creeps slowly (zeta > 1).

DampedSpring::DampedSpring(double mass, double stiffness, double damping)
    : m_mass(mass)
    , m_stiffness(stiffness)
    , m_damping(damping) {}

DampedSpring::State DampedSpring::at(double seconds, double from, double to, double initialVelocity) const {
    const double t = seconds;
    const double d0 = from - to;
    const double v0 = initialVelocity;
    const double w0 = std::sqrt(m_stiffness / m_mass);
    const double zeta = m_damping / (2 * std::sqrt(m_stiffness * m_mass));
    double offset = 0;
    double velocity = 0;
    if (zeta < 1) {
        const double decay = zeta * w0;
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        const double b = (v0 + decay * d0) / wd;
        const double envelope = std::exp(-decay * t);
        const double c = std::cos(wd * t);
        const double s = std::sin(wd * t);
        offset = envelope * (d0 * c + b * s);
        velocity = envelope * ((b * wd - decay * d0) * c - (d0 * wd + decay * b) * s);
    } else if (zeta == 1) {
        const double b = v0 + w0 * d0;
        const double envelope = std::exp(-w0 * t);
        offset = (d0 + b * t) * envelope;
        velocity = (b - w0 * (d0 + b * t)) * envelope;
    } else {
        const double root = w0 * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * w0 + root;
        const double r2 = -zeta * w0 - root;
        const double c2 = (v0 - r1 * d0) / (r2 - r1);
        const double c1 = d0 - c2;
        offset = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        velocity = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
    return {to + offset, velocity};
}

double DampedSpring::settlingTime(double from, double to, double initialVelocity, double tolerance) const {
    const double d0 = from - to;
    const double v0 = initialVelocity;
    if (d0 == 0 && v0 == 0)
        return 0;
    const double w0 = std::sqrt(m_stiffness / m_mass);
    const double zeta = m_damping / (2 * std::sqrt(m_stiffness * m_mass));
    // A bound A e^(-rate t) on the offset, solved for the tolerance.
    double amplitude = 0;
    double rate = 0;
    if (zeta < 1) {
        rate = zeta * w0;
        const double b = (v0 + rate * d0) / (w0 * std::sqrt(1 - zeta * zeta));
        amplitude = std::hypot(d0, b);
    } else if (zeta == 1) {
        // (|d0| + |b| t) e^(-w0 t) stays below (|d0| + 2 |b| / (e w0)) e^(-w0 t / 2).
        rate = w0 / 2;
        amplitude = std::abs(d0) + 2 * std::abs(v0 + w0 * d0) / (w0 * std::exp(1.0));
    } else {
        const double root = w0 * std::sqrt(zeta * zeta - 1);
        rate = zeta * w0 - root;
        const double r1 = -zeta * w0 + root;
        const double r2 = -zeta * w0 - root;
        const double c2 = (v0 - r1 * d0) / (r2 - r1);
        amplitude = std::abs(d0 - c2) + std::abs(c2);
    }
    if (amplitude <= tolerance)
        return 0;
    return std::log(amplitude / tolerance) / rate;
}

} // namespace tessavane
