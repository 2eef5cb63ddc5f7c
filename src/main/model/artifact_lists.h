// Where an artifact's rows and its filtered index list live in ViewerApp:
// the base of each artifact's description (history.h and its kin).
#pragma once

#include <cstddef>
#include <vector>

#include "main/model/viewer_app.h"

namespace corvane {

template <class Row, std::vector<Row> ViewerApp::*Rows,
          std::vector<std::size_t> ViewerApp::*Filtered>
struct ArtifactLists {
    static std::vector<Row>& rows(ViewerApp& app) { return app.*Rows; }
    static const std::vector<Row>& rows(const ViewerApp& app) { return app.*Rows; }
    static std::vector<std::size_t>& filtered(ViewerApp& app) { return app.*Filtered; }
    static const std::vector<std::size_t>& filtered(const ViewerApp& app) { return app.*Filtered; }
};

}  // namespace corvane
