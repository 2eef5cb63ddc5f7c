#include "about/workers.h"

#include <system_error>
#include <thread>

namespace corvane {

void update_check_worker(Sender<UpdateStatus> tx, std::string product_id, std::string version,
                         RepaintHandle repaint, ServiceOptions options) {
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

bool start_one_shot(std::function<void()> body) {
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::optional<Receiver<UpdateStatus>> start_update_check(std::string product_id,
                                                         std::string version, RepaintHandle repaint,
                                                         ServiceOptions options) {
    auto [tx, rx] = make_channel<UpdateStatus>();
    // The body is copyable for std::function, so the sender travels in a
    // shared block and is moved out once, on the worker's thread.
    auto sender = std::make_shared<Sender<UpdateStatus>>(std::move(tx));
    bool started =
        start_one_shot([sender, product_id = std::move(product_id), version = std::move(version),
                        repaint, options = std::move(options)]() mutable {
            update_check_worker(std::move(*sender), std::move(product_id), std::move(version),
                                repaint, std::move(options));
        });
    if (!started) return std::nullopt;
    return std::move(rx);
}

std::optional<Receiver<Outcome>> start_auto_install(std::string product_id, std::string version,
                                                    RepaintHandle repaint, ServiceOptions options) {
    auto [tx, rx] = make_channel<Outcome>();
    auto sender = std::make_shared<Sender<Outcome>>(std::move(tx));
    bool started =
        start_one_shot([sender, product_id = std::move(product_id), version = std::move(version),
                        repaint, options = std::move(options)]() mutable {
            auto_install_worker(std::move(*sender), std::move(product_id), std::move(version),
                                repaint, std::move(options));
        });
    if (!started) return std::nullopt;
    return std::move(rx);
}

std::optional<Receiver<Outcome>> start_feature_request(std::string product_id, std::string version,
                                                       std::string email, std::string request,
                                                       RepaintHandle repaint,
                                                       ServiceOptions options) {
    auto [tx, rx] = make_channel<Outcome>();
    auto sender = std::make_shared<Sender<Outcome>>(std::move(tx));
    bool started = start_one_shot([sender, product_id = std::move(product_id),
                                   version = std::move(version), email = std::move(email),
                                   request = std::move(request), repaint,
                                   options = std::move(options)]() mutable {
        feature_request_worker(std::move(*sender), std::move(product_id), std::move(version),
                               std::move(email), std::move(request), repaint, std::move(options));
    });
    if (!started) return std::nullopt;
    return std::move(rx);
}

}  // namespace corvane
