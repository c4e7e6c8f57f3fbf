; Bubble sort of 64 bytes of internal RAM (40h-7Fh), filled in falling
; order before each of 2,000 sorts, so that every pass swaps: compares and
; exchanges through @R0/@R1, DJNZ loops. Ends on the jump to itself at
; `finish`.
	.area CODE (ABS)
	.org 0x0000
start:	mov	sp,#0x30
	mov	r7,#200
repeat:	mov	r6,#10
twice:	mov	r0,#0x40
	mov	a,#0xff
fill:	mov	@r0,a
	dec	a
	inc	r0
	cjne	r0,#0x80,fill
	mov	r5,#63
pass:	mov	r0,#0x40
	mov	r1,#0x41
	mov	a,r5
	mov	r4,a
compare: mov	a,@r0
	clr	c
	subb	a,@r1
	jc	ordered
	mov	a,@r0
	xch	a,@r1
	mov	@r0,a
ordered: inc	r0
	inc	r1
	djnz	r4,compare
	djnz	r5,pass
	djnz	r6,twice
	djnz	r7,repeat
	.org 0x0100
finish:	sjmp	finish
