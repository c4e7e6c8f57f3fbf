; Busy loop of busy_loop.asm on a chip whose peripherals work meanwhile, as
; firmware keeps them: timer 0 in mode 2 interrupting every 256 cycles (its
; handler counts in 31h), timer 1 clocking the serial port at 9600 baud with
; the receiver on, timer 2 counting. About 65 million instructions of the
; loop; it ends on the jump to itself at `finish`.
	.area CODE (ABS)
	.org 0x0000
	ljmp	start
	.org 0x000b
	inc	0x31
	reti
	.org 0x0030
start:	mov	sp,#0x60
	mov	tmod,#0x22
	mov	th1,#0xfd
	mov	tl1,#0xfd
	mov	scon,#0x50
	mov	t2con,#0x04
	setb	tr1
	setb	tr0
	mov	ie,#0x82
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
