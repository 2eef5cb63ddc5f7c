/*
 * Runs the About window's network jobs on worker threads that are let go at once. Each start_
 * function moves its texts and options into a lambda. start_let_go passes that lambda to
 * start_channel_worker and keeps only the receiving end. Inside the thread, the matching _worker
 * function calls the service, sends its one result and requests a repaint so the window polls the
 * receiver. The thread works only on its own copies and shares nothing with the window but the
 * channel.
 */
#include "about/workers.h"

#include "platform/worker.h"

namespace corvane {
namespace {

// Starts `body(Sender<T>)` on a worker that is let go at once: the window
// never waits for curl, and a result it no longer wants is dropped.
template <class T, class Body>
std::optional<Receiver<T>> start_let_go(Body body) {
    // When start_channel_worker fails, nullopt is returned and the body never runs. Otherwise only
    // the receiver is kept, and the rest of started ends here.
    auto started = start_channel_worker<T>(std::move(body));
    if (!started) return std::nullopt;
    return std::move(started->receiver);
}

}  // namespace

void update_check_worker(Sender<UpdateStatus> tx, std::string product_id, std::string version,
                         RepaintHandle repaint, ServiceOptions options) {
    // The result is sent before the repaint is requested, so the frame the repaint triggers can
    // already find it on the receiver.
    tx.send(check_for_update(product_id, version, options));
    repaint.request_repaint();
}

void auto_install_worker(Sender<Outcome> tx, std::string product_id, std::string version,
                         RepaintHandle repaint, ServiceOptions options) {
    tx.send(auto_install_update(product_id, version, options));
    repaint.request_repaint();
}

void feature_request_worker(Sender<Outcome> tx, std::string product_id, std::string version,
                            std::string email, std::string request, RepaintHandle repaint,
                            ServiceOptions options) {
    tx.send(send_feature_request(product_id, version, email, request, options));
    repaint.request_repaint();
}

std::optional<Receiver<UpdateStatus>> start_update_check(std::string product_id,
                                                         std::string version, RepaintHandle repaint,
                                                         ServiceOptions options) {
    // The lambda is mutable so its captured strings and options can be moved into the worker call
    // instead of copied again; repaint is captured by copy.
    return start_let_go<UpdateStatus>(
        [product_id = std::move(product_id), version = std::move(version), repaint,
         options = std::move(options)](Sender<UpdateStatus> tx) mutable {
            update_check_worker(std::move(tx), std::move(product_id), std::move(version), repaint,
                                std::move(options));
        });
}

std::optional<Receiver<Outcome>> start_auto_install(std::string product_id, std::string version,
                                                    RepaintHandle repaint, ServiceOptions options) {
    return start_let_go<Outcome>([product_id = std::move(product_id), version = std::move(version),
                                  repaint,
                                  options = std::move(options)](Sender<Outcome> tx) mutable {
        auto_install_worker(std::move(tx), std::move(product_id), std::move(version), repaint,
                            std::move(options));
    });
}

std::optional<Receiver<Outcome>> start_feature_request(std::string product_id, std::string version,
                                                       std::string email, std::string request,
                                                       RepaintHandle repaint,
                                                       ServiceOptions options) {
    // Same pattern as the other two starts, with email and request also moved into the capture.
    return start_let_go<Outcome>([product_id = std::move(product_id), version = std::move(version),
                                  email = std::move(email), request = std::move(request), repaint,
                                  options = std::move(options)](Sender<Outcome> tx) mutable {
        feature_request_worker(std::move(tx), std::move(product_id), std::move(version),
                               std::move(email), std::move(request), repaint, std::move(options));
    });
}

}  // namespace corvane
