// deck_model.hpp: DeckModel: a model read from a plain deck through the program's own
// steps (counting pass, input pass, renumbering, sections, partitions, element states,
// shell normals, equation numbers, skyline layout) with its stiffness assembled by the
// stiffness phases of the line elements, the 3-node elements and the shells (zero start
// displacement and increment), left in the work areas for the force-pass tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elements/line/line_phases.hpp"
#include "elements/shell/shell_phases.hpp"
#include "support/test_util.hpp"
#include "tables/tables.hpp"

namespace vyx::test {

class DeckModel {
public:
    // Read and set up the deck (lines ended by LF); status() is 0 when every step passed.
    explicit DeckModel(const std::string& deck);
    ~DeckModel();

    int32_t status() const { return ierr_; }
    const Tables& tables() const { return t_; }
    const LineCounts& counts() const { return lc_; }
    const ShellCounts& shell_counts() const { return sc_; }
    const ShellRules& shell_rules() const { return rules_; }
    int32_t neqns() const { return neqns_; }
    std::string listing() const;

    // du (6 numnp) of the equation values x (neqns): free entries x(q), restrained 0,
    // slaves through their rigid link, constraint or equalisation.
    std::vector<double> expand(const std::vector<double>& x) const;
    // K x over the free equations.
    std::vector<double> stiffness_times(std::vector<double> x) const;

private:
    TempDir dir_;
    std::string old_;
    Tables t_;
    LineCounts lc_;
    ShellCounts sc_;
    double xg4_[4] {}, yg4_[4] {}, zgp_[121] {}, wgp_[121] {};
    int32_t ngp_[11] {};
    ShellRules rules_{VecR(xg4_, 4, "xg4"), VecR(yg4_, 4, "yg4"), MatR(zgp_, 11, 11, "zgp"),
                      MatR(wgp_, 11, 11, "wgp"), VecI(ngp_, 11, "ngp")};
    int32_t neqns_ = 0, ierr_ = 0;
};

}  // namespace vyx::test
