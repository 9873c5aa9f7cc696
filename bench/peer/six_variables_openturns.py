#!/usr/bin/python3
"""The six-variable margin of bench/RunProblem.cpp, Z = T*R*A-(G+Q+W), in OpenTURNS.

Prints the reference failure probability P(Z < 0) (FORM, then post-analytical controlled
importance sampling far below 0.1 % coefficient of variation) and the peer's cost at a target
coefficient of variation: wall time from the start of FORM to the PACIS result, median of
--repeat runs, with the threads it ran on.

Needs Debian's python3-openturns (apt-get install python3-openturns) and the system
interpreter it installs into: run it as
    /usr/bin/python3 bench/peer/six_variables_openturns.py [--targets 0.01 0.001] [--repeat 5]
Nothing in the tests runs it: it is a measurement, not a check.
"""
import argparse
import math
import os
import statistics
import time

import openturns as ot

EULER_GAMMA = 0.5772156649015329


# The inputs as RunProblem.cpp builds them from means and coefficients of variation; `low` and
# `high` are the ranges its classes cover, for the truncated variant of the problem.
def lognormal(mean, cov):
    s = math.sqrt(math.log(1 + cov * cov))
    mu = math.log(mean) - s * s / 2
    return ot.LogNormal(mu, s, 0.0), math.exp(mu - 4.5 * s), math.exp(mu + 4.5 * s)


def normal(mean, sigma):
    return ot.Normal(mean, sigma), mean - 4.5 * sigma, mean + 4.5 * sigma


def gumbel(mean, cov):
    beta = mean * cov * math.sqrt(6.0) / math.pi
    u = mean - EULER_GAMMA * beta
    return (ot.Gumbel(beta, u), u - beta * math.log(-math.log(1e-6)),
            u - beta * math.log(-math.log(1 - 1e-6)))


def weibull(mean, cov):
    # The shape whose coefficient of variation is `cov`, by the same bisection as the C++.
    def cov_of(k):
        g1 = math.gamma(1 + 1 / k)
        return math.sqrt(math.gamma(1 + 2 / k) / (g1 * g1) - 1)

    lo, hi = 0.5, 50.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if cov_of(mid) > cov:
            lo = mid
        else:
            hi = mid
    k = (lo + hi) / 2
    lam = mean / math.gamma(1 + 1 / k)
    return (ot.WeibullMin(lam, k, 0.0), lam * (-math.log(1 - 1e-6)) ** (1 / k),
            lam * (-math.log(1e-6)) ** (1 / k))


def inputs(truncated):
    margins = [
        lognormal(1.0, 0.05),    # T model factor
        lognormal(280, 0.07),    # R strength
        normal(0.01, 0.0002),    # A area
        normal(1.0, 0.07),       # G permanent load
        gumbel(0.55, 0.25),      # Q imposed load
        weibull(0.30, 0.30),     # W wind load
    ]
    if truncated:
        return ot.ComposedDistribution([ot.TruncatedDistribution(d, lo, hi) for d, lo, hi in margins])
    return ot.ComposedDistribution([d for d, _, _ in margins])


def failure_event(truncated=False):
    names = ["T", "R", "A", "G", "Q", "W"]
    margin = ot.SymbolicFunction(names, ["T*R*A-(G+Q+W)"])
    x = ot.RandomVector(inputs(truncated))
    return ot.ThresholdEvent(ot.CompositeRandomVector(margin, x), ot.Less(), 0.0)


def form(event):
    solver = ot.AbdoRackwitz()
    solver.setMaximumIterationNumber(100)
    algo = ot.FORM(solver, event, event.getAntecedent().getDistribution().getMean())
    algo.run()
    return algo.getResult()


def pacis(form_result, cov, block_size, max_outer):
    algo = ot.PostAnalyticalControlledImportanceSampling(form_result)
    algo.setMaximumCoefficientOfVariation(cov)
    algo.setBlockSize(block_size)
    algo.setMaximumOuterSampling(max_outer)
    algo.run()
    return algo.getResult()


def form_pacis(event, cov, block_size, max_outer):
    """The peer's whole computation: wall and process CPU seconds, and the PACIS result."""
    wall, cpu = time.perf_counter(), time.process_time()
    result = pacis(form(event), cov, block_size, max_outer)
    return time.perf_counter() - wall, time.process_time() - cpu, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--targets", type=float, nargs="*", default=[0.01, 0.001],
                        help="coefficients of variation to time")
    parser.add_argument("--repeat", type=int, default=5, help="timed runs per target")
    # The stopping rule is checked once a block; blocks that stay in the cache also run
    # faster per point than larger ones.
    parser.add_argument("--block-size", type=int, default=10000,
                        help="points evaluated together (vectorised, spread on the threads)")
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--reference-cov", type=float, default=1e-4,
                        help="coefficient of variation of the reference (0 skips it)")
    parser.add_argument("--truncated", action="store_true",
                        help="also the reference with each input cut to the range of the RUN's classes")
    parser.add_argument("--seed", type=int, default=0)
    args = parser.parse_args()

    ot.TBB.SetThreadsNumber(args.threads)
    print(f"OpenTURNS {ot.__version__}, {ot.TBB.GetThreadsNumber()} threads, block size {args.block_size}")
    event = failure_event()
    fr = form(event)
    print(f"FORM: pf {fr.getEventProbability():.6e}, beta {fr.getHasoferReliabilityIndex():.6f}, "
          f"design point {list(fr.getPhysicalSpaceDesignPoint())}")

    variants = [("reference", event)]
    if args.truncated:
        variants.append(("reference, inputs truncated to the RUN's ranges", failure_event(truncated=True)))
    if args.reference_cov > 0:
        for label, ev in variants:
            ot.RandomGenerator.SetSeed(args.seed)
            wall, cpu, r = form_pacis(ev, args.reference_cov, args.block_size, 10**9)
            print(f"{label}: pf {r.getProbabilityEstimate():.8e}, cov {r.getCoefficientOfVariation():.2e}, "
                  f"{r.getOuterSampling() * r.getBlockSize()} points, {wall:.1f} s wall, {cpu / wall:.1f} cores busy")

    for target in args.targets:
        times, cpus, pfs, points = [], [], [], []
        for i in range(args.repeat):
            ot.RandomGenerator.SetSeed(args.seed + 1 + i)
            wall, cpu, r = form_pacis(event, target, args.block_size, 10**9)
            times.append(wall)
            cpus.append(cpu)
            pfs.append(r.getProbabilityEstimate())
            points.append(r.getOuterSampling() * r.getBlockSize())
        print(f"target cov {target:g}: median {statistics.median(times) * 1e3:.1f} ms "
              f"(runs {', '.join(f'{t * 1e3:.1f}' for t in times)} ms), "
              f"{sum(cpus) / sum(times):.1f} cores busy, median points {statistics.median(points):.0f}, "
              f"pf {', '.join(f'{p:.6e}' for p in pfs)}")


if __name__ == "__main__":
    main()
