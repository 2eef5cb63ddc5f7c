// The About window's one-shot workers: each runs one job on a thread of its
// own (platform/worker.h, let go at once: closing the window never waits for
// curl), sends its one result over its channel and asks the window for a
// repaint, then ends.
//
// A worker holds only its copies of the texts, the sending end and the
// repaint handle; it never touches the window's state. A send after the
// window let go of the receiving end is dropped quietly. The start functions
// make the channel, start the thread and hand back the receiving end.
#pragma once

#include <optional>
#include <string>

#include "about/feature_request.h"
#include "about/server.h"
#include "about/update.h"
#include "platform/channel.h"
#include "platform/repaint.h"

namespace corvane {

// Thread bodies: run the job, send its result, ask for a repaint.
void update_check_worker(Sender<UpdateStatus> tx, std::string product_id, std::string version,
                         RepaintHandle repaint, ServiceOptions options = {});
void auto_install_worker(Sender<Outcome> tx, std::string product_id, std::string version,
                         RepaintHandle repaint, ServiceOptions options = {});
void feature_request_worker(Sender<Outcome> tx, std::string product_id, std::string version,
                            std::string email, std::string request, RepaintHandle repaint,
                            ServiceOptions options = {});

// Start the worker of each kind on its own thread and return the receiving
// end of its new channel; none when no thread could be started.
std::optional<Receiver<UpdateStatus>> start_update_check(std::string product_id,
                                                         std::string version, RepaintHandle repaint,
                                                         ServiceOptions options = {});
std::optional<Receiver<Outcome>> start_auto_install(std::string product_id, std::string version,
                                                    RepaintHandle repaint,
                                                    ServiceOptions options = {});
std::optional<Receiver<Outcome>> start_feature_request(std::string product_id, std::string version,
                                                       std::string email, std::string request,
                                                       RepaintHandle repaint,
                                                       ServiceOptions options = {});

}  // namespace corvane
