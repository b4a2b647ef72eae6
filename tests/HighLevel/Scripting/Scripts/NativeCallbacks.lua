function Tester.onInit ( )
	test.done ( )
end
