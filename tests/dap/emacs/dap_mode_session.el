;;; dap_mode_session.el --- Emacs' dap-mode debugging the SDCC example through mcs51-dap -*- lexical-binding: t -*-
;; Run in batch: emacs --batch -Q -l dap_mode_session.el, with MCS51_DAP and
;; SDCC_EXAMPLE_BUILDS set. Launches, breaks in wait(), steps, reads a
;; variable, continues to the break point again and terminates, the way a
;; user's M-x dap-debug session goes; exits 0 when every step went as
;; expected, 1 with the reason otherwise.

(require 'package)
(setq package-directory-list '("/usr/share/emacs/site-lisp/elpa"))
(package-initialize)
(require 'dap-mode)

(setq dap-auto-configure-features nil)

(defvar mcs51-test-folder (expand-file-name "small" (getenv "SDCC_EXAMPLE_BUILDS")))
(defvar mcs51-test-stops 0)
(defvar mcs51-test-terminated nil)
(add-hook 'dap-stopped-hook (lambda (_session) (setq mcs51-test-stops (1+ mcs51-test-stops))))
(add-hook 'dap-terminated-hook (lambda (_session) (setq mcs51-test-terminated t)))

(defun mcs51-test-wait (what predicate)
  "Serve the session's messages until PREDICATE holds; fail after 30 s waiting for WHAT."
  (let ((deadline (+ (float-time) 30)))
    (while (not (funcall predicate))
      (when (> (float-time) deadline) (error "timed out waiting for %s" what))
      (accept-process-output nil 0.05))))

(defun mcs51-test-frame ()
  (dap--debug-session-active-frame (dap--cur-session)))

(defun mcs51-test-stop (what action)
  "Run ACTION, then wait for the next stop and its frame; answer \"NAME:LINE\"."
  (let ((before mcs51-test-stops))
    (funcall action)
    (mcs51-test-wait what (lambda () (and (> mcs51-test-stops before) (mcs51-test-frame))))
    (format "%s:%s" (gethash "name" (mcs51-test-frame)) (gethash "line" (mcs51-test-frame)))))

(defun mcs51-test-expect (what expected actual)
  (unless (equal expected actual) (error "%s: expected %S, got %S" what expected actual))
  (message "ok: %s (%s)" what actual))

(defun mcs51-test-evaluate (expression)
  "The value of EXPRESSION at the active frame, as the debug console shows it."
  (let ((result nil) (session (dap--cur-session)))
    (dap--send-message
     (dap--make-request "evaluate" (list :expression expression :context "repl"
                                         :frameId (gethash "id" (mcs51-test-frame))))
     (dap--resp-handler (lambda (response) (setq result (gethash "result" (gethash "body" response)))))
     session)
    (mcs51-test-wait (concat "the value of " expression) (lambda () result))
    result))

(dap-register-debug-provider
 "mcs51" (lambda (conf) (plist-put conf :dap-server-path (list (getenv "MCS51_DAP"))) conf))

(condition-case failure
    (let ((source (expand-file-name "blink.c" mcs51-test-folder)))
      (find-file source)
      (goto-char (point-min))
      (forward-line 17)
      (dap-breakpoint-add)
      (mcs51-test-expect
       "launch runs to main" "main:24"
       (mcs51-test-stop "the stop at main"
                        (lambda ()
                          (dap-debug (list :type "mcs51" :request "launch" :name "MCS-51 blink"
                                           :program (expand-file-name "blink.ihx" mcs51-test-folder)
                                           :peripherals t)))))
      (let ((session (dap--cur-session)))
        (mcs51-test-expect "continue breaks in wait()" "wait:18"
                           (mcs51-test-stop "the break point"
                                            (lambda () (dap-continue session (dap--debug-session-thread-id session)))))
        (mcs51-test-expect "next steps to the for line" "wait:17"
                           (mcs51-test-stop "the step" (lambda () (dap-next session))))
        (mcs51-test-expect "a global's value" "1" (mcs51-test-evaluate "ticks"))
        (mcs51-test-expect "continue comes back to the break point" "wait:18"
                           (mcs51-test-stop "the break point again"
                                            (lambda () (dap-continue session (dap--debug-session-thread-id session)))))
        (dap--send-message (dap--make-request "terminate") (dap--resp-handler) session)
        (mcs51-test-wait "the session's end" (lambda () mcs51-test-terminated))
        (message "ok: terminated")
        (kill-emacs 0)))
  (error (message "dap-mode session failed: %s" (error-message-string failure))
         (kill-emacs 1)))
