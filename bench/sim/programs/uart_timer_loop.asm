; The busy loop of busy_loop.asm on an 8052 whose timer 0 interrupts every
; 256 cycles (mode 2) and whose serial port sends without a pause at 9600
; baud from 11.0592 MHz (timer 1 in mode 2, reload FDh): the serial
; interrupt loads the next byte as soon as the last one is out. About 65
; million instructions of the loop; it ends on the jump to itself at
; `finish`.
	.area CODE (ABS)
	.org 0x0000
	ljmp	start
	.org 0x000b
	inc	0x31
	reti
	.org 0x0023
	clr	ti
	inc	0x32
	mov	sbuf,0x32
	reti
	.org 0x0030
start:	mov	sp,#0x60
	mov	tmod,#0x22
	mov	th1,#0xfd
	mov	tl1,#0xfd
	mov	scon,#0x40
	setb	tr1
	setb	tr0
	mov	ie,#0x92
	mov	sbuf,#0x55
	mov	r1,#0x40
	mov	r7,#100
outer:	mov	r6,#0
middle:	mov	r5,#0
inner:	add	a,r0
	inc	r0
	xrl	a,#0x55
	mov	@r1,a
	rlc	a
	inc	dptr
	setb	0x20
	mov	0x30,a
	cjne	a,#0x10,skip
skip:	djnz	r5,inner
	djnz	r6,middle
	djnz	r7,outer
	.org 0x0100
finish:	sjmp	finish
