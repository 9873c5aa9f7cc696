// The class combination's last loops evaluated for many classes at once: the last level's
// classes as one column, or the last two levels in blocks of rows, each formula over the
// whole column, then the sums added in the order the one-at-a-time loop adds them.
#include "engine/RunClassCombination.h"

#include "engine/ColumnKernels.h"

#include <cassert>

namespace runcombination {

// The last level at once: not in the trend mode (its stop depends on each value), not when
// the last level is a dependent histogram (it sets further slots per class), and not for a
// model that reads the slot of itself or a later model (it would read the value of an
// earlier combination).
bool ClassCombination::setUpColumns()
{
    if (!RunColumns() || trendMode_ || dependentLevel_ == L_)
        return false;
    columns_.fill(nullptr);
    columns_[std::size_t(L_ - 1)] = lastLevelValues_.data();
    const int formulas = modelMode_ ? M_ : 1;
    columnValues_.assign(std::size_t(formulas + 1) * MaxTridy, 0.0);
    columnIndexes_.assign(std::size_t(formulas + 1) * MaxTridy, 0);
    failureShares_.assign(std::size_t(formulas + 1) * MaxTridy, 0.0);
    if (modelMode_) {
        if (aModelReadsALaterSlot())
            return false;
        for (int m = 1; m < M_; ++m)
            columns_[std::size_t(11 + m - 1)] = columnValues_.data() + std::size_t(m) * MaxTridy;
    }
    listLastLevel();
    columnsRoute_ = true;
    return true;
}

// The last two levels at once, for models without 2D/3D histograms when neither level has
// classes of zone 1 that are only summed (their sums interleave with the rows), and when a
// block holds at least two rows.
bool ClassCombination::setUpBlocks()
{
    constexpr int kBlockSize = 256;  // combinations per block: the columns stay in the first-level cache
    const int c = L_ - 1;
    const int width = int(lastLevel_.classes.size());
    if (!modelMode_ || c < 1 || dependentLevel_ != 0 || width == 0 || !lastLevel_.zone1.empty())
        return false;
    rowsPerBlock_ = kBlockSize / width;
    if (rowsPerBlock_ < 2)
        return false;
    const int first = first_[std::size_t(c)];
    blockLast_ = last_[std::size_t(c)];
    const double* h = hist_[std::size_t(c)].data();
    const std::uint8_t* zone = zone_[std::size_t(c)];
    blockRows_.clear();
    for (int i = first; i <= blockLast_; ++i) {
        if (zone[i - 1] == 3 || h[i - 1] == 0)
            continue;
        if (zone[i - 1] == 1 && !opt_.evaluateZone1)
            return false;
        blockRows_.push_back(i);
    }
    for (int r = 0; r < rowsPerBlock_; ++r)
        std::copy_n(lastLevelValues_.data(), width, tiledValues_.data() + std::size_t(r * width));
    const double* values = value_[std::size_t(c)].data();
    blockRowValues_.clear();
    for (const int i : blockRows_)
        blockRowValues_.insert(blockRowValues_.end(), std::size_t(width), values[i - 1]);
    blockColumns_ = columns_;
    blockColumns_[std::size_t(L_ - 1)] = tiledValues_.data();
    return true;
}

// The classes of the last level's loop: those it evaluates (their values and
// probabilities), those of zone 1 it only sums, and those of non-zero probability. The
// histograms and zones do not change during a RUN, so this holds for every pass of it.
void ClassCombination::listLastLevel()
{
    const int c = L_;
    const int first = first_[std::size_t(c)];
    const int last = last_[std::size_t(c)];
    const double* values = value_[std::size_t(c)].data();
    const double* h = hist_[std::size_t(c)].data();
    const std::uint8_t* zone = zone_[std::size_t(c)];
    const bool skipZone1 = !opt_.evaluateZone1;
    lastLevel_ = LastLevel{};
    lastLevel_.first = first;
    lastLevel_.last = last;
    for (int i = first; i <= last; ++i) {
        const std::uint8_t z = zone[i - 1];
        if (z == 3 || h[i - 1] == 0)
            continue;
        lastLevel_.nonZero.push_back(i);
        if (z == 1 && skipZone1) {
            lastLevel_.zone1.push_back(i);
            continue;
        }
        lastLevel_.classes.push_back(i);
        lastLevelValues_[lastLevel_.classes.size() - 1] = values[i - 1];
        lastLevel_.probabilities.push_back(h[i - 1]);
    }
}

// Evaluates every formula for the classes the last level's loop evaluates; false when that
// is not clean (the loop then goes one combination at a time and meets each report where
// the whole formula meets it).
[[gnu::noinline]] bool ClassCombination::lastLevelColumns()
{
    const int count = int(lastLevel_.classes.size());
    if (count == 0)
        return true;
    const double* E = E_.data() + 1;
    if (!modelMode_)
        return evaluator_.evaluateColumns(g_, E, columns_, count, columnValues_.data());
    for (int m = 1; m <= M_; ++m)
        if (!evaluator_.evaluateColumns(m, E, columns_, count, columnValues_.data() + std::size_t(m) * MaxTridy))
            return false;
    findClasses(count);
    return true;
}

// The result classes of the first `count` values of every model in the present layouts;
// a widening on the way makes the loop compute the rest of that model's classes again.
void ClassCombination::findClasses(int count)
{
    columnIndexesInside_ = true;
    columnValuesFailing_ = false;
    for (int m = 1; m <= M_; ++m) {
        ResultSlot& slot = slots_[std::size_t(m)];
        slot.changed = false;
        const double* v = columnValues_.data() + std::size_t(m) * MaxTridy;
        int* index = columnIndexes_.data() + std::size_t(m) * MaxTridy;
        bool failing = false;
        const bool inside =
            slot.inverse != 0 && columns::Classes(v, std::size_t(count), slot.first, slot.inverse, slot.n, index, failing);
        columnValuesFailing_ |= failing;
        if (inside) [[likely]]
            continue;
        columnIndexesInside_ = false;
        columnValuesFailing_ = true;  // not looked at: the pass checks each value
        for (int j = 0; j < count; ++j)
            index[j] = slot.index(v[j]);
    }
}

// The last level's loop of the left-to-right pass with the values lastLevelColumns() gave:
// the progress ticks first (a break ends the loop at its class), the sum of zone 1, then
// the evaluated combinations (accumulate()). Every sum gets the same additions in the same
// order as in the one-at-a-time loop, and the loop leaves the same values behind.
[[gnu::noinline]] bool ClassCombination::passLastLevel()
{
    const int c = L_;
    const LastLevel& level = lastLevel_;
    const int count = int(level.classes.size());
    // The running product of each combination: 1 * x is x, so the first level needs no case.
    const double outer = c == 1 ? 1.0 : PP_[std::size_t(c - 1)];
    const int done = pacing_->ticks(count);
    const bool interrupted = done < count;
    // The last class the loop reached: where it stopped, or its end.
    const int reached = interrupted ? level.classes[std::size_t(done)] : level.last;

    const double* h = hist_[std::size_t(c)].data();
    for (const int i : level.zone1) {
        if (i > reached)
            break;
        kvantil1_ += c == 1 ? h[i - 1] : outer * h[i - 1];
    }
    if (done > 0)
        iMez_ = level.classes[std::size_t(done - 1)];

    if (!modelMode_) {
        const double* const column = columnValues_.data();
        for (int k = 0; k < done; ++k) {
            const double product = outer * level.probabilities[std::size_t(k)];
            kvantil2L_ += product;
            PP_[c] = product;
            recordGroup(column[k]);
        }
        evaluated_ += done;
    } else {
        accumulate(done, &outer);
    }

    // What the loop leaves behind: the value of the last class reached and the running
    // product of the last class of non-zero probability before it.
    if (level.first <= level.last)
        E_[c] = value_[std::size_t(c)][std::size_t(reached - 1)];
    for (auto i = level.nonZero.rbegin(); i != level.nonZero.rend(); ++i)
        if (*i <= reached) {
            PP_[c] = c == 1 ? h[*i - 1] : outer * h[*i - 1];
            break;
        }
    if (!interrupted)
        return true;
    releaseRoute();
    zakonc();
    return false;
}

// The loops of the last two levels, a block of rows of the level before the last at a
// time. A block whose evaluation is not clean goes one row at a time, as the loop does,
// which meets each report at its combination.
bool ClassCombination::passLastTwoLevels()
{
    const int c = L_ - 1;
    const double outer = c == 1 ? 1.0 : PP_[std::size_t(c - 1)];
    const double* h = hist_[std::size_t(c)].data();
    const double* values = value_[std::size_t(c)].data();
    const int rows = int(blockRows_.size());
    for (int first = 0; first < rows; first += rowsPerBlock_) {
        const int end = std::min(rows, first + rowsPerBlock_);
        if (blockColumns(first, end)) [[likely]] {
            if (!passBlock(first, end, outer))
                return false;
            continue;
        }
        for (int r = first; r < end; ++r) {
            const int i = blockRows_[std::size_t(r)];
            E_[c] = values[i - 1];
            PP_[c] = outer * h[i - 1];
            if (hoistedAt_[std::size_t(c)])
                evaluator_.evaluateLevel(c, E_.data() + 1);
            if (!passI(L_))
                return false;
        }
    }
    // The loop ends at its last class, whatever its probability.
    if (blockLast_ >= first_[std::size_t(c)])
        E_[c] = values[blockLast_ - 1];
    return true;
}

// Every formula for the combinations of rows first..end-1 of the block; false when that
// is not clean.
[[gnu::noinline]] bool ClassCombination::blockColumns(int first, int end)
{
    const int width = int(lastLevel_.classes.size());
    const int count = (end - first) * width;
    blockColumns_[std::size_t(L_ - 2)] = blockRowValues_.data() + std::size_t(first * width);
    const double* E = E_.data() + 1;
    for (int m = 1; m <= M_; ++m)
        if (!evaluator_.evaluateBlockColumns(m, E, blockColumns_, count,
                                             columnValues_.data() + std::size_t(m) * MaxTridy))
            return false;
    findClasses(count);
    return true;
}

// The combinations of rows first..end-1 of the block with the values blockColumns() gave:
// the progress ticks first (a break ends the loops at its combination), then the sums
// (accumulate()), then what the loops leave behind.
[[gnu::noinline]] bool ClassCombination::passBlock(int first, int end, double outer)
{
    const int c = L_ - 1;
    const int width = int(lastLevel_.classes.size());
    const int count = (end - first) * width;
    const double* h = hist_[std::size_t(c)].data();
    double* const rowProducts = blockRowProducts_.data();
    for (int r = first; r < end; ++r)
        rowProducts[r - first] = outer * h[blockRows_[std::size_t(r)] - 1];
    const int done = pacing_->ticks(count);
    accumulate(done, rowProducts);
    if (done > 0)
        iMez_ = lastLevel_.classes[std::size_t((done - 1) % width)];
    if (done < count) {
        // Stopped before combination `done`: its row and class are set, nothing is added.
        E_[c] = value_[std::size_t(c)][std::size_t(blockRows_[std::size_t(first + done / width)] - 1)];
        PP_[c] = rowProducts[done / width];
        E_[L_] = lastLevelValues_[std::size_t(done % width)];
        PP_[L_] = productOf(done, rowProducts);
        releaseRoute();
        zakonc();
        return false;
    }
    E_[c] = value_[std::size_t(c)][std::size_t(blockRows_[std::size_t(end - 1)] - 1)];
    PP_[c] = rowProducts[end - first - 1];
    E_[L_] = value_[std::size_t(L_)][std::size_t(lastLevel_.last - 1)];
    PP_[L_] = productOf(count - 1, rowProducts);
    return true;
}

// The running product of evaluated combination k: that of its row times the probability
// of its class of the last level.
inline double ClassCombination::productOf(int k, const double* rowProducts) const
{
    const int width = int(lastLevel_.classes.size());
    return rowProducts[k / width] * lastLevel_.probabilities[std::size_t(k % width)];
}

// Adds the first `count` evaluated combinations (each model's values and classes in
// columnValues_ and columnIndexes_) to the sum of the evaluated combinations, to each
// model's class and to the probability of failure, as the one-at-a-time loop adds them:
// every sum in the order of the combinations, the models in their order. The
// combinations are rows of the last level's evaluated classes; row r's running product
// is rowProducts[r]. A model receives the running product of its level: the
// combination's, the row's, or that of an outer level.
void ClassCombination::accumulate(int count, const double* rowProducts)
{
    if (count <= 0)
        return;
    // Only values at or below 0 add to the probability of failure.
    const bool failing = pfDuringRun_ && columnValuesFailing_;
    if (!columnIndexesInside_) [[unlikely]]
        addInOrder(count, rowProducts);
    else if (M_ == 1)
        failing ? addToModels<true, true>(count, rowProducts) : addToModels<true, false>(count, rowProducts);
    else
        failing ? addToModels<false, true>(count, rowProducts) : addToModels<false, false>(count, rowProducts);
    const double* const column = columnValues_.data();
    for (int m = 1; m < M_; ++m)
        E_[std::size_t(11 + m)] = column[std::size_t(m) * MaxTridy + std::size_t(count - 1)];
    hodnota_ = column[std::size_t(M_) * MaxTridy + std::size_t(count - 1)];
    evaluated_ += count;
}

// Every class found ahead and inside its histogram: one pass without checks.
template <bool kOneModel, bool kFailure>
[[gnu::noinline]] void ClassCombination::addToModels(int count, const double* rowProducts)
{
    struct Model {
        double* classes;
        const int* indexes;
        const double* shares;  // of the probability of failure
        Addend addend;
        double outer;
    };
    std::array<Model, MaxModelu + 1> models;
    for (int m = 1; m <= M_; ++m) {
        const ResultSlot& s = slots_[std::size_t(m)];
        const Addend addend = s.level == L_ ? Addend::Combination : s.level == L_ - 1 ? Addend::Row : Addend::Outer;
        double* const shares = failureShares_.data() + std::size_t(m) * MaxTridy;
        if constexpr (kFailure)
            columns::FailureShares(columnValues_.data() + std::size_t(m) * MaxTridy, rowProducts,
                                   lastLevel_.probabilities.data(), lastLevel_.classes.size(), std::size_t(count), shares);
        models[std::size_t(m - 1)] = {s.classes, columnIndexes_.data() + std::size_t(m) * MaxTridy, shares, addend,
                                      PP_[std::size_t(s.level)]};
    }
    const double* const probabilities = lastLevel_.probabilities.data();
    const int width = int(lastLevel_.classes.size());
    double kvantil = kvantil2L_;
    double pf0 = pf0_;
    // Row by row: each(k, product, row) for combination k, with its running product and its row's.
    const auto rows = [&](auto each) {
        for (int k = 0, r = 0; k < count; ++r) {
            const double row = rowProducts[r];
            const int end = std::min(count, k + width);
            for (int j = 0; k < end; ++j, ++k)
                each(k, row * probabilities[j], row);
        }
    };
    if constexpr (kOneModel) {
        const Model model = models[0];
        const auto failure = [&](int k, double) {
            if constexpr (kFailure)
                pf0 += model.shares[k];
        };
        switch (model.addend) {
        case Addend::Combination:
            rows([&](int k, double product, double) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += product;
                failure(k, product);
            });
            break;
        case Addend::Row:
            rows([&](int k, double product, double row) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += row;
                failure(k, product);
            });
            break;
        case Addend::Outer:
            rows([&](int k, double product, double) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += model.outer;
                failure(k, product);
            });
            break;
        }
    } else {
        const int modelCount = M_;
        rows([&](int k, double product, double row) {
            kvantil += product;
            for (int m = 0; m < modelCount; ++m) {
                const Model& model = models[std::size_t(m)];
                const double add = model.addend == Addend::Combination ? product
                                   : model.addend == Addend::Row       ? row
                                                                       : model.outer;
                model.classes[model.indexes[k] - 1] += add;
                if constexpr (kFailure)
                    pf0 += model.shares[k];
            }
        });
    }
    kvantil2L_ = kvantil;
    pf0_ = pf0;
}

// Some class outside its histogram: in the order of the combinations, widening on the way.
[[gnu::noinline]] void ClassCombination::addInOrder(int count, const double* rowProducts)
{
    const int width = int(lastLevel_.classes.size());
    for (int k = 0; k < count; ++k) {
        const double row = rowProducts[k / width];
        const double product = productOf(k, rowProducts);
        kvantil2L_ += product;
        for (int m = 1; m <= M_; ++m) {
            ResultSlot* s = &slots_[std::size_t(m)];
            int index = columnIndexes_[std::size_t(m) * MaxTridy + std::size_t(k)];
            if (s->changed || index < 1 || index > s->n) {
                index = s->index(columnValues_[std::size_t(m) * MaxTridy + std::size_t(k)]);
                if (index < 1 || index > s->n) {
                    index = widenModel(m, index);
                    s = &slots_[std::size_t(m)];
                    assert(index >= 1 && index <= s->n);
                }
            }
            const double addend = s->level == L_ ? product : s->level == L_ - 1 ? row : PP_[std::size_t(s->level)];
            s->classes[index - 1] += addend;
            if (pfDuringRun_) {
                const double value = columnValues_[std::size_t(m) * MaxTridy + std::size_t(k)];
                if (value < 0)
                    pf0_ += product;
                else if (value == 0)
                    pf0_ += product / 2;
            }
        }
    }
}

}  // namespace runcombination
