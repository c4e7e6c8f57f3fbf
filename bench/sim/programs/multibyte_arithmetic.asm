; Multi-byte arithmetic: a 32-bit sum (ADDC) and difference (SUBB) of
; numbers in internal RAM, an 8 x 8 product (MUL AB) added into a 16-bit
; total, and a packed-BCD counter (ADD, DA A), some 600,000 times. Ends on
; the jump to itself at `finish`.
	.area CODE (ABS)
	.org 0x0000
start:	mov	sp,#0x60
	mov	0x3f,#10
again:	mov	r7,#240
outer:	mov	r6,#0
inner:	mov	r0,#0x30	; 30h-33h += 34h-37h
	mov	r1,#0x34
	mov	r2,#4
	clr	c
add32:	mov	a,@r0
	addc	a,@r1
	mov	@r0,a
	inc	r0
	inc	r1
	djnz	r2,add32
	mov	r0,#0x38	; 38h-3Bh -= 30h-33h
	mov	r1,#0x30
	mov	r2,#4
	clr	c
sub32:	mov	a,@r0
	subb	a,@r1
	mov	@r0,a
	inc	r0
	inc	r1
	djnz	r2,sub32
	mov	a,r6		; 3Ch-3Dh += r6 * r7
	mov	b,r7
	mul	ab
	add	a,0x3c
	mov	0x3c,a
	mov	a,b
	addc	a,0x3d
	mov	0x3d,a
	mov	a,0x3e	; 3Eh: a BCD count
	add	a,#0x01
	da	a
	mov	0x3e,a
	inc	0x34
	djnz	r6,inner
	djnz	r7,outer
	djnz	0x3f,again
	.org 0x0100
finish:	sjmp	finish
