$NOSYMBOLS DEBUG
        NAME    MAIN
;
; Example program, assembler module.
; Reset vector and main loop: BUFFER fills XBUF with a new pattern on every
; pass, MAIN copies it backwards into XCOPY through the page in P2, BUFFER
; sums it up, and the lamp on P1.0 changes state.
;
        EXTRN   CODE (FILLBUF, CHECKSUM)
        EXTRN   BIT (FULL)
        EXTRN   XDATA (XBUF)
        PUBLIC  TICKS, TOTAL, BUSY, XCOPY

LAMPS   DATA    P1              ; lamp port
LED     BIT     P1.0            ; lamp that changes on every pass
BUFLEN  EQU     16              ; bytes in XBUF and XCOPY

        DSEG    AT 20H
FLAGS:  DS      1               ; bit-addressable flag byte
BUSY    BIT     FLAGS.0         ; set while XBUF is being copied

        DSEG    AT 30H
TICKS:  DS      1               ; passes of the main loop
TOTAL:  DS      1               ; checksum of the last pass
LIT:    DS      1               ; passes that left the lamp on

        ISEG    AT 40H
STACK:  DS      16

        XSEG    AT 0110H
XCOPY:  DS      BUFLEN          ; XBUF backwards, same page as XBUF

        CSEG    AT 0000H
RESET:  MOV     PSW,#0          ; register bank 0 whatever the chip powers up with
        LJMP    START

        CSEG    AT 0030H
START:  MOV     SP,#STACK-1     ; stack in the indirect area
        MOV     R0,#7FH         ; clear the internal RAM, 7FH down to 01H
        CLR     A
CLEAR:  MOV     @R0,A
        DJNZ    R0,CLEAR
        MOV     LAMPS,#0FFH     ; all lamps off
MAINLP: INC     TICKS
        LCALL   FILLBUF         ; XBUF(N) = PASS + N
        JNB     FULL,MAINLP     ; nothing new in XBUF
        ACALL   COPYBUF
        LCALL   CHECKSUM        ; sum of XBUF in R7
        MOV     TOTAL,R7
        CPL     LED
        JB      LED,MAINLP      ; lamp off: next pass at once
        INC     LIT
        ACALL   DELAY
        SJMP    MAINLP

; Copies XBUF backwards into XCOPY. Both lie in the page that P2 selects
; for MOVX @R0 and MOVX @R1.
COPYBUF: SETB   BUSY
        MOV     P2,#HIGH(XBUF)
        MOV     R0,#LOW(XBUF)
        MOV     R1,#LOW(XCOPY+BUFLEN-1)
        MOV     R2,#BUFLEN
; XCOPY(15-N) = XBUF(N), for N = 0 to 15
COPY1:  MOVX    A,@R0
        MOVX    @R1,A
        INC     R0
        DEC     R1
        DJNZ    R2,COPY1
        CLR     BUSY
        RET

; A short pause after each pass that leaves the lamp on.
DELAY:  MOV     R6,#3
DELAY1: MOV     R5,#10
DELAY2: DJNZ    R5,DELAY2
        DJNZ    R6,DELAY1
        RET

        END
